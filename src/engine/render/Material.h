#pragma once
// How a surface looks: named colours and a shading kind. Materials are shared: every
// renderer that uses one follows a change at once (all walls turn together); a renderer
// that must differ uses a PropertyBlock instead.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/PropertyBlock.h"

namespace Tamber::Engine {

enum class Shading {
  Matte,   ///< soft diffuse, no highlight: floors, walls, dough
  Glossy,  ///< a broad soft highlight: icing, plastic
  Metal,   ///< tinted sharp highlight: keys
  Gem,     ///< strong sharp glints from every facet: diamonds sparkle as they turn
};

/// Little coloured strokes scattered over the accent (icing) area of a mesh.
struct Sprinkles {
  bool Enabled = false;
  float Density = 0.3f;  ///< share of the surface's cells that hold a sprinkle, 0 … 1
  std::array<Color, 4> Colors{Color{0.98f, 0.36f, 0.45f, 1}, Color{0.99f, 0.85f, 0.30f, 1},
                              Color{0.38f, 0.78f, 0.96f, 1}, Color{0.55f, 0.88f, 0.52f, 1}};
};

class Material {
 public:
  explicit Material(std::string name, Shading shading = Shading::Matte);

  const std::string& Name() const { return _name; }
  Shading GetShading() const { return _shading; }
  void SetShading(Shading shading) { _shading = shading; }
  const Engine::Sprinkles& GetSprinkles() const { return _sprinkles; }
  void SetSprinkles(const Engine::Sprinkles& sprinkles) { _sprinkles = sprinkles; }
  /// Objects standing on cells whose x + y is odd are drawn darker by this fraction, so a
  /// floor made of one material still reads as a checkerboard (0: no checker).
  float CheckerShade() const { return _checkerShade; }
  void SetCheckerShade(float shade) { _checkerShade = shade; }

  void SetColor(PropertyId id, const Color& color) { _colors.SetColor(id, color); }
  void SetColor(std::string_view name, const Color& color) { _colors.SetColor(name, color); }
  bool HasColor(std::string_view name) const;
  /// The property's colour; white when the material has none by that name.
  Color GetColor(PropertyId id) const;
  Color GetColor(std::string_view name) const { return GetColor(MaterialProperty::ToId(name)); }

 private:
  std::string _name;
  Shading _shading;
  Engine::Sprinkles _sprinkles;
  float _checkerShade = 0.0f;
  PropertyBlock _colors;
};

}  // namespace Tamber::Engine
