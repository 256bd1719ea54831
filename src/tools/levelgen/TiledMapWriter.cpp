/*
 * Builds Tiled JSON from a `Map`, either as a map file or as a separate tileset file. `ToJson`
 * first lays out the document with a short marker in place of each layer's tile ids, prints it
 * indented, then swaps every marker for its ids in compact form. Tile ids follow the order of the
 * tile names, so a map and its external tileset must be written from the same list.
 */
#include "tools/levelgen/TiledMapWriter.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tamber::Zemrold {

namespace {

using Json = nlohmann::ordered_json;

// The part shared by an embedded tileset and an external one; each caller adds the fields its own
// form needs.
Json TilesetBody(const std::vector<std::string>& tileNames) {
  Json tiles = Json::array();
  for (std::size_t id = 0; id < tileNames.size(); ++id) {
    std::string image = tileNames[id];
    // Only the image name is lowered: "Wall" becomes type "Wall" with image "wall.png". The
    // unsigned char parameter keeps `tolower` defined for bytes above 127.
    std::transform(image.begin(), image.end(), image.begin(), [](unsigned char c) { return std::tolower(c); });
    tiles.push_back({{"id", id}, {"image", image + ".png"}, {"type", tileNames[id]}});
  }
  return {{"columns", 0},     {"grid", {{"height", 1}, {"orientation", "orthogonal"}, {"width", 1}}},
          {"margin", 0},      {"name", "elements"},
          {"spacing", 0},     {"tilecount", tileNames.size()},
          {"tileheight", 32}, {"tiles", tiles},
          {"tilewidth", 32}};
}

// Ids in layer data start at 1 because 0 means an empty cell, so the first tile name gives 1 and
// the third gives 3. The linear search finds the first of any equal names.
std::uint32_t Gid(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) throw std::invalid_argument("tile name \"" + name + "\" is not in the tileset");
  return static_cast<std::uint32_t>(it - names.begin()) + 1;
}

// One id per cell, row by row from the top, starting as all zeros. On a map 9 wide and 11 high,
// the element at x = 2, y = 10 lands at index 2. Positions must lie inside the map, and a later
// element in the same cell of a layer replaces the earlier one.
std::vector<std::uint32_t> LayerIds(const Map& map, const TiledMapWriter::Tileset& tileset, int layerIndex) {
  std::vector<std::uint32_t> data(static_cast<std::size_t>(map.Size.x * map.Size.y), 0);
  for (const auto& element : map.Elements) {
    if (element.LayerIndex != layerIndex) continue;
    const int row = map.Size.y - 1 - element.Position.y;
    data[static_cast<std::size_t>(row * map.Size.x + element.Position.x)] = Gid(tileset.TileNames, element.Name);
  }
  return data;
}

Json Layer(const Map& map, int layerIndex) {
  const auto index = static_cast<std::size_t>(layerIndex);
  // Layers past the named ones exist when an element's index goes beyond the names; they are
  // called "layer 3" and so on.
  const std::string name = index < map.LayerNames.size() ? map.LayerNames[index] : "layer " + std::to_string(index);
  // Stand-in for the ids, which `ToJson` writes on one line, as the map editor does.
  return {{"data", "@layer-data-" + std::to_string(layerIndex) + "@"},
          {"height", map.Size.y},
          {"id", layerIndex + 1},
          {"name", name},
          {"opacity", 1},
          {"type", "tilelayer"},
          {"visible", true},
          {"width", map.Size.x},
          {"x", 0},
          {"y", 0}};
}

}  // namespace

std::string TiledMapWriter::ToJson(const Map& map, const Tileset& tileset) {
  int layerCount = static_cast<int>(map.LayerNames.size());
  // Widens the count so that no element is dropped: three names and an element on layer 4 give
  // five layers.
  for (const auto& element : map.Elements) layerCount = std::max(layerCount, element.LayerIndex + 1);
  Json layers = Json::array();
  std::vector<std::string> layerData;
  for (int i = 0; i < layerCount; ++i) {
    layers.push_back(Layer(map, i));
    layerData.push_back(Json(LayerIds(map, tileset, i)).dump());
  }
  Json tilesetEntry = tileset.Source.empty() ? TilesetBody(tileset.TileNames) : Json{{"source", tileset.Source}};
  // Must agree with the + 1 in `Gid`, which counts from this first id.
  tilesetEntry["firstgid"] = 1;
  Json root = {{"compressionlevel", -1},
               {"height", map.Size.y},
               {"infinite", false},
               {"layers", layers},
               {"nextlayerid", layerCount + 1},
               {"nextobjectid", 1},
               {"orientation", "orthogonal"},
               {"renderorder", "right-down"},
               {"tiledversion", "1.8.2"},
               {"tileheight", 32},
               {"tilesets", Json::array({tilesetEntry})},
               {"tilewidth", 32},
               {"type", "map"},
               {"version", "1.8"},
               {"width", map.Size.x}};
  std::string text = root.dump(1) + "\n";
  for (int i = 0; i < layerCount; ++i) {
    // The quotes belong to the marker, so the JSON string turns into a bare array. The closing @
    // keeps layer 1 from matching the marker of layer 10.
    const std::string marker = "\"@layer-data-" + std::to_string(i) + "@\"";
    text.replace(text.find(marker), marker.size(), layerData[static_cast<std::size_t>(i)]);
  }
  return text;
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
