/*
 * Colours are looked up by id in the property block; HasColor tells a missing colour from a white
 * one.
 */
#include "engine/render/Material.h"

namespace Tamber::Engine {

Material::Material(std::string name, Shading shading) : _name(std::move(name)), _shading(shading) {}

bool Material::HasColor(std::string_view name) const {
  Color unused;
  return _colors.TryGetColor(MaterialProperty::ToId(name), unused);
}

Color Material::GetColor(PropertyId id) const {
  Color color = Color::White();
  _colors.TryGetColor(id, color);
  return color;
}

}  // namespace Tamber::Engine
