#include "engine/render/PropertyBlock.h"

namespace Tamber::Engine {

void PropertyBlock::SetColor(PropertyId id, const Color& color) {
  for (auto& [key, value] : _colors)
    if (key == id) {
      value = color;
      return;
    }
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

}  // namespace Tamber::Engine
