/*
 * Keeps the overrides as a plain list searched from its front. Setting a colour again rewrites its
 * entry, so an id appears at most once.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/render/Material.h"

namespace Tamber::Engine {

void PropertyBlock::SetColor(PropertyId id, const Color& color) {
  for (auto& [key, value] : _colors)
    if (key == id) {
      value = color;
      return;
    }
  // Blocks given the same colours in a different order compare unequal.
  _colors.emplace_back(id, color);
}

bool PropertyBlock::TryGetColor(PropertyId id, Color& color) const {
  for (const auto& [key, value] : _colors)
    if (key == id) {
      color = value;
      return true;
    }
  return false;
}

Color PropertyBlock::Resolve(PropertyId id, const Material& material) const {
  Color color;
  return TryGetColor(id, color) ? color : material.GetColor(id);
}

}  // namespace Tamber::Engine
