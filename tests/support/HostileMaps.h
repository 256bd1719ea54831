/*
 * Builds a table of broken maps by taking one valid 3 x 3 map as JSON, letting a case spoil it,
 * and keeping the resulting text beside the file name and message fragment expected for it. Each
 * m.tmj passes through HostileMapText, so it differs from the valid map only in what its lambda
 * changes. Values the JSON library could not store are spliced in after the map has been turned
 * into text. The table is built on the first call of HostileMaps and shared from then on.
 */
#pragma once
// Map files a hostile author could hand the game, each with the part of the one clear
// message that loading it must give. Shared by the game's map tests and the level tool's.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Tamber::Testing {

struct HostileMap {
  const char* Case;
  /// The files, by name beside each other; "m.tmj" is the map that is loaded.
  std::map<std::string, std::string> Files;
  /// The file the message must name ("m.tmj", or a tileset's name).
  const char* File;
  // Often just a fragment, such as "from 1 to 256", so it suits a substring check and not a
  // comparison for equality.
  const char* Expected;
};

// GoogleTest finds this overload through the namespace of HostileMap, so it has to stay beside the
// struct; a failing case is then shown by its description.
inline void PrintTo(const HostileMap& c, std::ostream* os) { *os << c.Case; }

/// A 3 x 3 walled map with one layer "walls", changed by `change`; "@" in a string value
/// is then replaced by raw JSON text (numbers no library can hold, deep nesting).
inline std::string HostileMapText(const std::function<void(nlohmann::json&)>& change, const std::string& raw = "") {
  // Tile 0 of a tileset starting at 1 gives id 1, the wall. The only 0 is at index 4, row 1 x 3 +
  // column 1, so the open cell is the centre one.
  nlohmann::json map = {
      {"width", 3},
      {"height", 3},
      {"infinite", false},
      {"tilesets", {{{"firstgid", 1}, {"tiles", {{{"id", 0}, {"type", "Wall"}}}}}}},
      {"layers",
       {{{"type", "tilelayer"},
         {"name", "walls"},
         {"width", 3},
         {"height", 3},
         {"data", {1, 1, 1, 1, 0, 1, 1, 1, 1}}}}},
  };
  change(map);
  std::string text = map.dump();
  // The quotes belong to the match, so the raw text lands as a bare JSON value: "width":"@"
  // becomes "width":5e642. Only the first placeholder is replaced, and without one `raw` goes
  // unused.
  const auto at = text.find("\"@\"");
  if (at != std::string::npos) text.replace(at, 3, raw);
  return text;
}

// Nested(3) gives "[[[]]]", which is valid JSON, so depth is the only thing wrong with it.
inline std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

inline const std::vector<HostileMap>& HostileMaps() {
  using Json = nlohmann::json;
  const auto map = [](const std::function<void(Json&)>& change, const std::string& raw = "") {
    return std::map<std::string, std::string>{{"m.tmj", HostileMapText(change, raw)}};
  };
  // Changes the map's own size only; the layer keeps its 3 x 3 cells unless the case resizes it
  // too.
  const auto size = [](Json& j, Json width, Json height) {
    j["width"] = width;
    j["height"] = height;
  };
  // The explicit reference return matters: with a deduced type the lambda would return a copy and
  // the edits would be lost.
  const auto walls = [](Json& j) -> Json& { return j["layers"][0]; };
  // The lambdas capture locals by reference, which holds because they all run while this table is
  // being built. Several sizes are picked for 32-bit arithmetic: 65536 x 65536 wraps to 0, and
  // 46341 x 46341 is 2147488281, just past the signed maximum of 2147483647.
  static const std::vector<HostileMap> cases{
      {"a 65536 x 65537 map with a 1 x 1 layer", map([&](Json& j) {
         size(j, 65536, 65537);
         // The layer agrees with its single tile id, which leaves the map size as the fault. In 32
         // bits 65536 x 65537 wraps to 65536, a harmless-looking cell count.
         size(walls(j), 1, 1);
         walls(j)["data"] = {1};
       }),
       "m.tmj", "field \"width\" must be a whole number from 1 to 256"},
      {"a 65536 x 65536 map", map([&](Json& j) { size(j, 65536, 65536); }), "m.tmj", "from 1 to 256"},
      {"a 46341 x 46341 map", map([&](Json& j) { size(j, 46341, 46341); }), "m.tmj", "from 1 to 256"},
      {"a 3000 x 3000 map", map([&](Json& j) { size(j, 3000, 3000); }), "m.tmj", "from 1 to 256"},
      {"a 100000 x 100000 map", map([&](Json& j) { size(j, 100000, 100000); }), "m.tmj", "from 1 to 256"},
      {"a map 257 cells high", map([&](Json& j) { size(j, 3, 257); }), "m.tmj",
       "field \"height\" must be a whole number from 1 to 256"},
      {"a map of no cells", map([&](Json& j) { size(j, 0, 3); }), "m.tmj", "field \"width\" must be"},
      {"a width of 4294967303 (7 in 32 bits)", map([&](Json& j) { j["width"] = 4294967303u; }), "m.tmj",
       "field \"width\" must be a whole number from 1 to 256"},
      {"a layer width of 4294967299", map([&](Json& j) { walls(j)["width"] = 4294967299u; }), "m.tmj",
       "layer \"walls\": field \"width\" must be a whole number from 1 to 256"},
      {"a layer offset of 2147483647", map([&](Json& j) { walls(j)["x"] = 2147483647; }), "m.tmj",
       "layer \"walls\": field \"x\" must be a whole number from -256 to 256"},
      {"a layer larger than its map", map([&](Json& j) {
         walls(j)["width"] = 4;
         // Twelve ids match 4 x 3, so the data length is right and only the fit in the map fails.
         walls(j)["data"] = std::vector<int>(12, 1);
       }),
       "m.tmj", "layer \"walls\": 4 x 3 cells at (0, 0) do not fit the 3 x 3 map"},
      {"a layer lying right of its map", map([&](Json& j) { walls(j)["x"] = 1; }), "m.tmj",
       "layer \"walls\": 3 x 3 cells at (1, 0) do not fit the 3 x 3 map"},
      {"a layer lying above its map", map([&](Json& j) { walls(j)["y"] = -1; }), "m.tmj",
       "layer \"walls\": 3 x 3 cells at (0, -1) do not fit"},
      {"a group moving its layer out of the map", map([&](Json& j) {
         // The old layers are copied into the group before the assignment replaces them. The
         // layer's own x stays 0; the group's 2 is what pushes its three columns out to column 5.
         j["layers"] = {{{"type", "group"}, {"name", "g"}, {"x", 2}, {"layers", j["layers"]}}};
       }),
       "m.tmj", "layer \"g/walls\": 3 x 3 cells at (2, 0) do not fit"},
      {"a group without layers", map([&](Json& j) {
         j["layers"] = {{{"type", "group"}, {"name", "g"}}};
       }),
       "m.tmj", "layer \"g\": a group without a \"layers\" array"},
      {"a tileset source \".\"", map([&](Json& j) {
         j["tilesets"] = {{{"firstgid", 1}, {"source", "."}}};
       }),
       "m.tmj", "tileset source \".\" is not a file"},
      {"a tileset source that is missing", map([&](Json& j) {
         j["tilesets"] = {{{"firstgid", 1}, {"source", "gone.tsj"}}};
       }),
       "m.tmj", "tileset source \"gone.tsj\" is not a readable file"},
      {"a tileset source that is not a string", map([&](Json& j) {
         j["tilesets"] = {{{"firstgid", 1}, {"source", 7}}};
       }),
       "m.tmj", "tileset: field \"source\" must be a string"},
      {"a tile id past the flip bits", map([&](Json& j) {
         // 0x0FFFFFFE + 2 is 0x10000000, the lowest of the flip bits, so the highest id allowed
         // here is 1.
         j["tilesets"][0]["firstgid"] = 0x0FFFFFFE;
         j["tilesets"][0]["tiles"][0]["id"] = 2;
       }),
       "m.tmj", "tileset tile: field \"id\" must be a whole number from 0 to 1"},
      {"a tile id wider than 32 bits", map([&](Json& j) { walls(j)["data"][0] = 4294967297u; }), "m.tmj",
       "layer \"walls\": layer data must hold tile ids from 0 to 4294967295"},
      {"a width of 5e642", map([&](Json& j) { j["width"] = "@"; }, "5e642"), "m.tmj",
       "field \"width\": the number 5e642 is too large to read"},
      {"1e400 among the tile ids", map([&](Json& j) { walls(j)["data"][4] = "@"; }, "1e400"), "m.tmj",
       "field \"layers[0].data[4]\": the number 1e400 is too large to read"},
      {"a 310-digit tile id", map([&](Json& j) { walls(j)["data"][0] = "@"; }, std::string(310, '9')), "m.tmj",
       "field \"layers[0].data[0]\": the number 999999999999999999999999... is too large to read"},
      {"nesting 70 deep", map([&](Json& j) { j["properties"] = "@"; }, Nested(70)), "m.tmj",
       "field \"properties[0][0]"},
      {"nesting 70,000 deep", map([&](Json& j) { j["properties"] = "@"; }, Nested(70000)), "m.tmj",
       "nested deeper than 64 levels"},
      {"a tileset nested 70,000 deep",
       {{"m.tmj", HostileMapText([](Json& j) {
           // The map itself is fine here; the fault is in the tileset file, so the message must
           // name t.tsj.
           j["tilesets"] = {{{"firstgid", 1}, {"source", "t.tsj"}}};
         })},
        {"t.tsj", Nested(70000)}},
       "t.tsj",
       "nested deeper than 64 levels; expected a Tiled JSON tileset"},
      {"compressed data unpacking past the layer's cells",
       // zlib of 40 zero bytes: ten tile ids for a layer of nine cells
       map([&](Json& j) {
         walls(j)["encoding"] = "base64";
         walls(j)["compression"] = "zlib";
         // Nine cells take 36 bytes at four bytes an id, so the 40 unpacked bytes are one id too
         // many.
         walls(j)["data"] = "eJxjYCAOAAAAKAAB";
       }),
       "m.tmj", "layer \"walls\": compressed layer data holds more tile ids than the layer has cells"},
  };
  return cases;
}

}  // namespace Tamber::Testing
