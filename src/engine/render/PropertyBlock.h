#pragma once
// Colour values that override a shared material's for one renderer only, so one floor tile
// can flash without recolouring every tile that shares its material.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/MaterialProperty.h"

namespace Tamber::Engine {

class Material;

class PropertyBlock {
 public:
  void SetColor(PropertyId id, const Color& color);
  void SetColor(std::string_view name, const Color& color) { SetColor(MaterialProperty::ToId(name), color); }
  /// Writes the overriding colour to `color` if this block has one for the property.
  bool TryGetColor(PropertyId id, Color& color) const;
  /// This block's colour for the property, else the material's.
  Color Resolve(PropertyId id, const Material& material) const;
  bool IsEmpty() const { return _colors.empty(); }
  void Clear() { _colors.clear(); }
  friend bool operator==(const PropertyBlock&, const PropertyBlock&) = default;

 private:
  std::vector<std::pair<PropertyId, Color>> _colors;
};

}  // namespace Tamber::Engine
