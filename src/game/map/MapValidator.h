#pragma once
// Checks that a loaded map can be built and played: at most `Map::MaxSide` cells a side,
// every tile name has a template, every element lies inside the map, one spawn, a finish on
// a regular map, at most one wall or finish per cell. The first violation stops start-up.
#include "game/map/Map.h"
#include "game/map/MapElementsCatalog.h"

namespace Tamber::Zemrold {

enum class MapRole { Regular, Bonus };

class MapValidator {
 public:
  /// Throws `AssetError` naming the map's file, and the layer and cell where there is one.
  static void Check(const Map& map, const MapElementsCatalog& elements, MapRole role);
};

}  // namespace Tamber::Zemrold
