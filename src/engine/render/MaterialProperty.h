#pragma once
// Names a material's colour properties. A property is known by a number derived from its
// name, so code can look the name up once and then set or read by number.
#include <cstdint>
#include <string_view>

namespace Tamber::Engine {

using PropertyId = std::uint32_t;

class MaterialProperty {
 public:
  /// The same name always gives the same id, in every run (FNV-1a of the name).
  static constexpr PropertyId ToId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }

  /// The surface's own colour.
  static constexpr std::string_view BaseColor = "_BaseColor";
  /// The second colour, drawn where a mesh's tone is 1 (a donut's icing, the finish disc).
  static constexpr std::string_view AccentColor = "_AccentColor";
};

}  // namespace Tamber::Engine
