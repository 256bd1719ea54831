#pragma once
// A level's authored content: the grid size and every element by tile name and cell, in
// build order. The catalogues list the regular and the bonus maps in play order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Zemrold {

struct Map {
  /// The most cells a map, or any of its layers, has along either side: far beyond any
  /// level a phone shows, and small enough that a map's cells can be counted without care.
  static constexpr int MaxSide = 256;

  struct ElementData {
    std::string Name;              ///< tile name: selects the element template
    std::int32_t LayerIndex = 0;   ///< authoring layer; several layers may share a cell
    Engine::Vec2i Position{0, 0};  ///< the element's cell
    friend bool operator==(const ElementData&, const ElementData&) = default;
  };

  std::string File;  ///< where the map was loaded from, for messages
  Engine::Vec2i Size{0, 0};
  std::vector<ElementData> Elements;
  std::vector<std::string> LayerNames;  ///< authoring layer names by `LayerIndex`, for messages
};

struct MapsCatalog {
  std::vector<Map> Maps;
};

struct BonusMapsCatalog {
  std::vector<Map> Maps;
};

}  // namespace Tamber::Zemrold
