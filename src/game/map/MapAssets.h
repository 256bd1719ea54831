#pragma once
// Everything the levels are made from, loaded from the assets folder and checked as a
// whole: the element catalogue, the regular maps and the bonus maps, in play order.
#include <filesystem>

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

  /// Reads elements.json, maps/regular.json and maps/bonus.json under `assetsDir`; throws
  /// `AssetError` at the first broken file.
  static MapAssets Load(const std::filesystem::path& assetsDir);

  /// Reads a catalogue file (`{"maps": ["a.tmj", …]}`, names relative to the catalogue)
  /// and every map it lists, each checked for `role`.
  static std::vector<Map> LoadCatalogue(const std::filesystem::path& file, const MapElementsCatalog& elements,
                                        MapRole role);

  /// The map files a catalogue lists, in order, resolved against the catalogue's folder.
  static std::vector<std::filesystem::path> CatalogueFiles(const std::filesystem::path& file);

  /// Reads and checks one map file.
  static Map LoadMap(const std::filesystem::path& file, const MapElementsCatalog& elements, MapRole role);
};

}  // namespace Tamber::Zemrold
