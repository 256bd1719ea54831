#include "game/map/Floor.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Tamber::Zemrold {

void Floor::Awake() {
  // Read once per tile object: pooled tiles keep the colour they were made with.
  // The tile's model is a child of the element's object (or the object itself).
  _meshRenderer = Owner().GetComponentInChildren<Engine::MeshRenderer>(true);
  if (_meshRenderer && _meshRenderer->SharedMaterial()) _defaultColor = _meshRenderer->SharedMaterial()->GetColor(BaseColor);
}

void Floor::SetColor(const Engine::Color& color) {
  _propertyBlock.SetColor(BaseColor, color);
  if (_meshRenderer) _meshRenderer->SetPropertyBlock(_propertyBlock);
}

}  // namespace Tamber::Zemrold
