/*
 * Keeps the renderer in its scene's registry and resolves what it draws with: its own override
 * first, then the shared material, then a plain default.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Tamber::Engine {

void MeshRenderer::Awake() { Owner().GetScene().Registry<MeshRenderer>().Add(*this, _registrySlot); }
void MeshRenderer::OnDestroy() { Owner().GetScene().Registry<MeshRenderer>().Remove(_registrySlot); }

Color MeshRenderer::ResolveColor(PropertyId id) const {
  Color color;
  if (_overrides.TryGetColor(id, color)) return color;
  return _material ? _material->GetColor(id) : Color::White();
}

float MeshRenderer::CheckerShade() const {
  if (!_material || _material->CheckerShade() == 0.0f) return 0.0f;
  const Vec2i cell = CellOf(Vec3(GetTransform().LocalToWorld()[3]));
  // Compares with 0 because an odd negative sum leaves -1: cell (-2, 1) is shaded too.
  return (cell.x + cell.y) % 2 != 0 ? _material->CheckerShade() : 0.0f;
}

}  // namespace Tamber::Engine
