#include "game/map/MapAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/assets/AssetError.h"
#include "game/map/TiledMapReader.h"

namespace Tamber::Zemrold {

namespace {

std::vector<std::string> CatalogueEntries(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(file, "cannot be opened");
  auto root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) throw AssetError(file, "malformed JSON; expected a map catalogue");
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

std::vector<std::filesystem::path> MapAssets::CatalogueFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> files;
  for (const auto& name : CatalogueEntries(file)) files.push_back(file.parent_path() / name);
  return files;
}

Map MapAssets::LoadMap(const std::filesystem::path& file, const MapElementsCatalog& elements, MapRole role) {
  Map map = TiledMapReader::Read(file);
  MapValidator::Check(map, elements, role);
  return map;
}

std::vector<Map> MapAssets::LoadCatalogue(const std::filesystem::path& file, const MapElementsCatalog& elements,
                                          MapRole role) {
  std::vector<Map> maps;
  for (const auto& path : CatalogueFiles(file)) maps.push_back(LoadMap(path, elements, role));
  return maps;
}

MapAssets MapAssets::Load(const std::filesystem::path& assetsDir) {
  MapAssets assets;
  assets.Elements = MapElementsCatalog::Load(assetsDir / "elements.json");
  const auto regular = assetsDir / "maps" / "regular.json";
  assets.Maps.Maps = LoadCatalogue(regular, assets.Elements, MapRole::Regular);
  if (assets.Maps.Maps.size() < MinimumRegularMaps)
    throw AssetError(regular.string(), "lists " + std::to_string(assets.Maps.Maps.size()) +
                                           " maps; expected at least " + std::to_string(MinimumRegularMaps));
  assets.BonusMaps.Maps = LoadCatalogue(assetsDir / "maps" / "bonus.json", assets.Elements, MapRole::Bonus);
  return assets;
}

}  // namespace Tamber::Zemrold
