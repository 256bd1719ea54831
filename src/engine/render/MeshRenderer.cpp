#include "engine/render/MeshRenderer.h"

#include "engine/scene/Scene.h"

namespace Tamber::Engine {

void MeshRenderer::Awake() { Owner().GetScene().Registry<MeshRenderer>().Add(*this, _registrySlot); }
void MeshRenderer::OnDestroy() { Owner().GetScene().Registry<MeshRenderer>().Remove(_registrySlot); }

Color MeshRenderer::ResolveColor(PropertyId id) const {
  Color color;
  if (_overrides.TryGetColor(id, color)) return color;
  return _material ? _material->GetColor(id) : Color::White();
}

}  // namespace Tamber::Engine
