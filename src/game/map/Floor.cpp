#include "game/map/Floor.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Tamber::Zemrold {

void Floor::Awake() {
  // Read once per tile object: pooled tiles keep the colour they were made with.
  _meshRenderer = Owner().GetComponent<Engine::MeshRenderer>();
  if (_meshRenderer && _meshRenderer->SharedMaterial()) _defaultColor = _meshRenderer->SharedMaterial()->GetColor(BaseColor);
}

void Floor::SetColor(const Engine::Color& color) {
  _propertyBlock.SetColor(BaseColor, color);
  if (_meshRenderer) _meshRenderer->SetPropertyBlock(_propertyBlock);
}

}  // namespace Tamber::Zemrold
