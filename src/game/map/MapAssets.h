#pragma once
// Everything the levels are made from, loaded from the assets folder and checked as a
// whole: the element catalogue, the regular maps and the bonus maps, in play order.
#include <string>
#include <vector>

#include "engine/storage/AssetSource.h"
#include "game/map/Map.h"
#include "game/map/MapElementsCatalog.h"
#include "game/map/MapValidator.h"

namespace Tamber::Zemrold {

class MapAssets {
 public:
  /// The level order needs this many regular maps (the repeating range lies inside them).
  static constexpr std::size_t MinimumRegularMaps = 11;

  MapElementsCatalog Elements;
  MapsCatalog Maps;
  BonusMapsCatalog BonusMaps;

  /// Reads elements.json, maps/regular.json and maps/bonus.json; throws `AssetError` at the
  /// first broken file.
  static MapAssets Load(const Engine::AssetSource& assets);

  /// Reads a catalogue file (`{"maps": ["a.tmj", …]}`, names relative to the catalogue)
  /// and every map it lists, each checked for `role`.
  static std::vector<Map> LoadCatalogue(const Engine::AssetSource& assets, const std::string& path,
                                        const MapElementsCatalog& elements, MapRole role);

  /// The map files a catalogue lists, in order, as asset paths.
  static std::vector<std::string> CatalogueFiles(const Engine::AssetSource& assets, const std::string& path);

  /// Reads and checks one map file.
  static Map LoadMap(const Engine::AssetSource& assets, const std::string& path, const MapElementsCatalog& elements,
                     MapRole role);
};

}  // namespace Tamber::Zemrold
