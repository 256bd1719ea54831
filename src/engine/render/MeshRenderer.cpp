#include "engine/render/MeshRenderer.h"

namespace Tamber::Engine {

Color MeshRenderer::ResolveColor(PropertyId id) const {
  Color color;
  if (_overrides.TryGetColor(id, color)) return color;
  return _material ? _material->GetColor(id) : Color::White();
}

}  // namespace Tamber::Engine
