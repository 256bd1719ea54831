/*
 * Turns catalogue files into checked maps. Names are read from a catalogue, resolved to asset
 * paths, and then each file is read and validated against the element catalogue. The first failure
 * ends the whole load with an exception, so no partly filled result is returned.
 */
#include "game/map/MapAssets.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "game/assets/AssetError.h"
#include "game/assets/AssetJson.h"
#include "game/map/TiledMapReader.h"

namespace Tamber::Zemrold {

namespace {

// Returns the names as written, still relative to the catalogue. An empty list is accepted here;
// only the regular maps have a minimum, checked in `Load`.
std::vector<std::string> CatalogueEntries(const Engine::AssetSource& assets, const std::string& path) {
  const std::string file = assets.Locate(path);
  const nlohmann::json root = AssetJson::Read(assets, path, "a map catalogue");
  const char* expected = "expected {\"maps\": [map file names]}";
  if (!root.is_object() || !root.contains("maps") || !root["maps"].is_array()) throw AssetError(file, expected);
  std::vector<std::string> names;
  for (const auto& entry : root["maps"]) {
    if (!entry.is_string()) throw AssetError(file, expected);
    names.push_back(entry.get<std::string>());
  }
  return names;
}

}  // namespace

std::vector<std::string> MapAssets::CatalogueFiles(const Engine::AssetSource& assets, const std::string& path) {
  std::vector<std::string> files;
  for (const auto& name : CatalogueEntries(assets, path)) {
    // Resolved against the catalogue's own path, so "a.tmj" listed in maps/regular.json means
    // maps/a.tmj.
    const std::optional<std::string> file = Engine::AssetSource::Resolve(path, name);
    if (!file)
      throw AssetError(assets.Locate(path), "map \"" + name + "\" is not a file beside the catalogue or below it");
    files.push_back(*file);
  }
  return files;
}

Map MapAssets::LoadMap(const Engine::AssetSource& assets, const std::string& path, const MapElementsCatalog& elements,
                       MapRole role) {
  Map map = TiledMapReader::Read(assets, path);
  // `LevelLayout` relies on this check having passed, so a map must not be handed out before it.
  MapValidator::Check(map, elements, role);
  return map;
}

std::vector<Map> MapAssets::LoadCatalogue(const Engine::AssetSource& assets, const std::string& path,
                                          const MapElementsCatalog& elements, MapRole role) {
  std::vector<Map> maps;
  // The whole list is resolved before the first map is opened, so a bad name is reported ahead of
  // a broken map.
  for (const auto& file : CatalogueFiles(assets, path)) maps.push_back(LoadMap(assets, file, elements, role));
  return maps;
}

MapAssets MapAssets::Load(const Engine::AssetSource& assets) {
  MapAssets result;
  // Must come first, because both catalogues check their maps against these elements.
  result.Elements = MapElementsCatalog::Load(assets, "elements.json");
  const std::string regular = "maps/regular.json";
  result.Maps.Maps = LoadCatalogue(assets, regular, result.Elements, MapRole::Regular);
  // Counted after loading: 10 maps throw, 11 pass.
  if (result.Maps.Maps.size() < MinimumRegularMaps)
    throw AssetError(assets.Locate(regular), "lists " + std::to_string(result.Maps.Maps.size()) +
                                                 " maps; expected at least " + std::to_string(MinimumRegularMaps));
  result.BonusMaps.Maps = LoadCatalogue(assets, "maps/bonus.json", result.Elements, MapRole::Bonus);
  return result;
}

}  // namespace Tamber::Zemrold
