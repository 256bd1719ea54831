/*
 * Writes a `Map` as Tiled JSON, with one full grid of tile ids per layer index. A tile's id is its
 * place in the list of names plus one, so the order of that list ties the layers to the tileset.
 * The tileset is embedded in the map or linked by its source; `TilesetJson` makes the separate
 * file from the same body, and for a linked map it must be given the same names in the same order.
 */
#include "game/map/TiledMapWriter.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tamber::Zemrold {

namespace {

using Json = nlohmann::ordered_json;

Json TilesetBody(const std::vector<std::string>& tileNames) {
  Json tiles = Json::array();
  for (std::size_t id = 0; id < tileNames.size(); ++id) {
    std::string image = tileNames[id];
    // The image name is the tile name in lower case, "Wall" giving "wall.png". The parameter is
    // `unsigned char` because `tolower` is undefined for negative values.
    std::transform(image.begin(), image.end(), image.begin(), [](unsigned char c) { return std::tolower(c); });
    tiles.push_back({{"id", id}, {"image", image + ".png"}, {"type", tileNames[id]}});
  }
  return {{"columns", 0},       {"grid", {{"height", 1}, {"orientation", "orthogonal"}, {"width", 1}}},
          {"margin", 0},        {"name", "elements"},
          {"spacing", 0},       {"tilecount", tileNames.size()},
          {"tileheight", 32},   {"tiles", tiles},
          {"tilewidth", 32}};
}

std::uint32_t Gid(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) throw std::invalid_argument("tile name \"" + name + "\" is not in the tileset");
  // Zero means an empty cell, so ids start at 1: the third name gets 3.
  return static_cast<std::uint32_t>(it - names.begin()) + 1;
}

Json Layer(const Map& map, const TiledMapWriter::Tileset& tileset, int layerIndex) {
  // Cells no element claims keep 0, the empty tile.
  std::vector<std::uint32_t> data(static_cast<std::size_t>(map.Size.x * map.Size.y), 0);
  for (const auto& element : map.Elements) {
    if (element.LayerIndex != layerIndex) continue;
    // The game counts rows from the bottom, Tiled from the top: on a map 10 high, y 4 goes to row
    // 5.
    const int row = map.Size.y - 1 - element.Position.y;
    data[static_cast<std::size_t>(row * map.Size.x + element.Position.x)] = Gid(tileset.TileNames, element.Name);
  }
  const auto index = static_cast<std::size_t>(layerIndex);
  const std::string name = index < map.LayerNames.size() ? map.LayerNames[index] : "layer " + std::to_string(index);
  return {{"data", data},   {"height", map.Size.y}, {"id", layerIndex + 1}, {"name", name}, {"opacity", 1},
          {"type", "tilelayer"}, {"visible", true}, {"width", map.Size.x}, {"x", 0},       {"y", 0}};
}

}  // namespace


std::string TiledMapWriter::ToJson(const Map& map, const Tileset& tileset) {
  int layerCount = static_cast<int>(map.LayerNames.size());
  // Elements may use layers without a name: with two names and an element on index 3, four layers
  // are written, the last two called "layer 2" and "layer 3".
  for (const auto& element : map.Elements) layerCount = std::max(layerCount, element.LayerIndex + 1);
  Json layers = Json::array();
  for (int i = 0; i < layerCount; ++i) layers.push_back(Layer(map, tileset, i));
  Json tilesetEntry = tileset.Source.empty() ? TilesetBody(tileset.TileNames) : Json{{"source", tileset.Source}};
  // Must agree with the plus one in `Gid`. It is set here and not in `TilesetBody` because it
  // belongs to the map's entry, not to a tileset file.
  tilesetEntry["firstgid"] = 1;
  Json root = {{"compressionlevel", -1}, {"height", map.Size.y}, {"infinite", false},
               {"layers", layers},       {"nextlayerid", layerCount + 1}, {"nextobjectid", 1},
               {"orientation", "orthogonal"}, {"renderorder", "right-down"}, {"tiledversion", "1.8.2"},
               {"tileheight", 32},       {"tilesets", Json::array({tilesetEntry})}, {"tilewidth", 32},
               {"type", "map"},          {"version", "1.8"}, {"width", map.Size.x}};
  return root.dump(1) + "\n";
}

void TiledMapWriter::Write(const Map& map, const Tileset& tileset, const std::filesystem::path& file) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << ToJson(map, tileset);
}

std::string TiledMapWriter::TilesetJson(const std::vector<std::string>& tileNames) {
  Json body = TilesetBody(tileNames);
  body["tiledversion"] = "1.8.2";
  body["type"] = "tileset";
  body["version"] = "1.8";
  return body.dump(1) + "\n";
}

}  // namespace Tamber::Zemrold
