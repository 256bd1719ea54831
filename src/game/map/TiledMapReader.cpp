/*
 * Parses a Tiled JSON map in stages that share one `Reading`: the map's size, then the tilesets,
 * which fill a table from global tile id to name, then the layers, which turn ids into elements
 * through that table. The order matters, since layers are fitted against the size and named from
 * the finished table. Groups are walked recursively and pass their name and offset down. Layer
 * data may be a plain array or base64 text, compressed or not, and ends as one list of 32-bit ids
 * either way.
 */
#include "game/map/TiledMapReader.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "game/assets/AssetError.h"
#include "game/assets/AssetJson.h"
#include "game/map/LayerInflate.h"

namespace Tamber::Zemrold {

namespace {

using Json = nlohmann::json;
using TileNames = std::unordered_map<std::uint32_t, std::string>;

// Tiled keeps the horizontal, vertical, diagonal and hexagonal flip flags in the top bits
// of a global tile id; our elements are never flipped, so only the id counts.
constexpr std::uint32_t TileIdMask = 0x0FFFFFFFu;
// More tile layers than any level needs; it bounds what one map file can make us hold.
constexpr int MaxTileLayers = 16;

/// Where the reader is: the map's file for messages, its tile names, and the map so far.
struct Reading {
  // Held by reference, so a `Reading` must not outlive the asset source it was made with.
  const Engine::AssetSource& Assets;
  // The asset path, which external tilesets are resolved against; `File` is the located form used
  // in messages.
  std::string Path;
  std::string File;
  // Keyed by global id and shared by the map's tilesets, so one layer can mix tiles from several
  // of them.
  TileNames Names;
  Map Result;
};

/// A layer's place in the map, in cells from the map's top left corner, as Tiled counts.
struct Offset {
  // 64 bits wide, so the offsets of nested groups can be added up and compared before anything is
  // narrowed to `int`.
  std::int64_t X = 0;
  std::int64_t Y = 0;
};

// A missing field and one of the wrong type or range end in the same message. The result is
// narrowed to `int`, so callers must pass bounds that fit one.
int Integer(const std::string& file, const std::string& where, const Json& object, const char* key, std::int64_t min,
            std::int64_t max) {
  const std::optional<std::int64_t> value =
      object.contains(key) ? AssetJson::WholeNumber(object[key], min, max) : std::nullopt;
  if (!value)
    throw AssetError(file, where + "field \"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                               std::to_string(max));
  return static_cast<int>(*value);
}

// Only a missing field gives 0; one that is present but wrong still throws.
int OptionalInteger(const std::string& file, const std::string& where, const Json& object, const char* key,
                    std::int64_t min, std::int64_t max) {
  return object.contains(key) ? Integer(file, where, object, key, min, max) : 0;
}

std::string Text(const std::string& file, const std::string& where, const Json& object, const char* key,
                 const std::string& otherwise) {
  if (!object.contains(key)) return otherwise;
  if (!object[key].is_string()) throw AssetError(file, where + "field \"" + key + "\" must be a string");
  return object[key].get<std::string>();
}

/// Tiled 1.9 renamed a tile's `type` to `class`; either names the element.
std::string TileName(const Json& tile) {
  // An empty or non-string `class` does not hide a usable `type`, because the loop moves on to the
  // next key.
  for (const char* key : {"class", "type"})
    if (tile.contains(key) && tile[key].is_string() && !tile[key].get<std::string>().empty())
      return tile[key].get<std::string>();
  // The tile still enters the table, so a cell using it becomes an element with an empty name, not
  // a "tile id is in no tileset" error.
  return {};
}

// Global id is the tileset's first id plus the tile's own: with `firstGid` 5, tile 2 is stored
// under 7. Only tiles listed under "tiles" get an entry, and if two tilesets claim the same id,
// the later one wins.
void AddTiles(const std::string& file, const Json& tileset, std::uint32_t firstGid, TileNames& names) {
  if (!tileset.is_object()) throw AssetError(file, "expected a Tiled JSON tileset object");
  if (!tileset.contains("tiles")) return;
  if (!tileset["tiles"].is_array()) throw AssetError(file, "tileset field \"tiles\" must be an array");
  for (const Json& tile : tileset["tiles"]) {
    if (!tile.is_object()) throw AssetError(file, "tileset field \"tiles\" must hold objects");
    // Global ids above the flip flags cannot be told from flipped tiles.
    const int id = Integer(file, "tileset tile: ", tile, "id", 0, TileIdMask - firstGid);
    names[firstGid + static_cast<std::uint32_t>(id)] = TileName(tile);
  }
}

void AddTileset(Reading& reading, const Json& entry) {
  const std::string& file = reading.File;
  if (!entry.is_object()) throw AssetError(file, "field \"tilesets\" must hold objects");
  // The first id belongs to the map's entry, not to the tileset file, so it is read before
  // following "source". It starts at 1 because 0 marks an empty cell.
  const auto firstGid = static_cast<std::uint32_t>(Integer(file, "tileset: ", entry, "firstgid", 1, TileIdMask));
  if (!entry.contains("source")) return AddTiles(file, entry, firstGid, reading.Names);
  const std::string source = Text(file, "tileset: ", entry, "source", "");
  const std::optional<std::string> sourcePath = Engine::AssetSource::Resolve(reading.Path, source);
  if (!sourcePath)
    throw AssetError(file, "tileset source \"" + source + "\" is not a file beside the map or below its folder's root");
  // Tested before reading, so an XML tileset gets advice on how to save it instead of a JSON
  // syntax error.
  if (std::filesystem::path(*sourcePath).extension() == ".tsx")
    throw AssetError(file,
                     "tileset \"" + source +
                         "\" is an XML tileset; embed the tileset in the map or save it as a JSON tileset (.tsj)");
  const std::optional<std::string> text = reading.Assets.Read(*sourcePath);
  if (!text)
    throw AssetError(
        file, "tileset source \"" + source + "\" is not a readable file (" + reading.Assets.Locate(*sourcePath) + ")");
  const Json tileset = AssetJson::Parse(*text, reading.Assets.Locate(*sourcePath), "a Tiled JSON tileset");
  // The tileset's own location is passed, so a bad tile is reported against that file and not
  // against the map.
  AddTiles(reading.Assets.Locate(*sourcePath), tileset, firstGid, reading.Names);
}

// Tiled's base64 layer data is plain RFC 4648 text; no library we already link decodes it,
// and these few lines are all it takes.
std::string DecodeBase64(const std::string& text, const std::string& file, const std::string& where) {
  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    // Padding ends the data; what follows it is not looked at.
    if (c == '=') break;
    if (c == '\n' || c == '\r' || c == ' ') continue;
    auto value = Alphabet.find(c);
    if (value == std::string_view::npos) throw AssetError(file, where + "layer data is not valid base64");
    // Characters add 6 bits each, and a byte is taken as soon as 8 are waiting. For "TW", 19 and
    // 22 make 19 * 64 + 22 = 1238 with 12 bits; shifting out the lower 4 gives 77, the letter M,
    // and those 4 bits wait for the next character. Old bits simply run off the top of the
    // unsigned buffer.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits < 8) continue;
    bits -= 8;
    bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
  }
  // Fewer than 8 leftover bits are dropped, as they are only filler before the padding.
  return bytes;
}

std::vector<std::uint32_t> BinaryIds(const Json& layer, std::size_t cells, const std::string& file,
                                     const std::string& where) {
  const std::string compression = Text(file, where, layer, "compression", "");
  if (!layer["data"].is_string()) throw AssetError(file, where + "base64 layer data must be a string");
  std::string bytes = DecodeBase64(layer["data"].get<std::string>(), file, where);
  // An id takes four bytes, so `4 * cells` is the unpacked size of a complete layer.
  if (compression == "zlib" || compression == "gzip")
    bytes = InflateLayer(bytes, 4 * cells, file, where);
  else if (!compression.empty())
    throw AssetError(file, where + "compression \"" + compression + "\" is not supported; expected none, zlib or gzip");
  // This only rules out a torn last id; `ReadTileLayer` compares the number of ids with the number
  // of cells.
  if (bytes.size() % 4 != 0) throw AssetError(file, where + "layer data is not a whole number of tile ids");
  std::vector<std::uint32_t> ids(bytes.size() / 4);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
    // Ids are stored lowest byte first, whatever the machine's own order: bytes 2, 1, 0, 0 give 2
    // + 256 = 258. The top byte is made unsigned before the shift because it carries flip flags,
    // and 128 or more shifted by 24 would run into the sign bit of an `int`.
    ids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  return ids;
}

std::vector<std::uint32_t> LayerIds(const Json& layer, std::size_t cells, const std::string& file,
                                    const std::string& where) {
  if (!layer.contains("data")) throw AssetError(file, where + "no \"data\"; expected a fixed-size (not infinite) map");
  // A layer without an "encoding" field holds a plain JSON array, which is what "csv" stands for
  // here.
  const std::string encoding = Text(file, where, layer, "encoding", "csv");
  if (encoding == "base64") return BinaryIds(layer, cells, file, where);
  if (encoding != "csv") throw AssetError(file, where + "encoding \"" + encoding + "\"; expected csv or base64");
  if (!layer["data"].is_array()) throw AssetError(file, where + "CSV layer data must be an array of tile ids");
  std::vector<std::uint32_t> ids;
  ids.reserve(std::min(layer["data"].size(), cells));
  for (const Json& id : layer["data"]) {
    // The full 32-bit range is accepted, since a flipped tile's id has its top bits set; the
    // caller masks them off.
    const std::optional<std::int64_t> value = AssetJson::WholeNumber(id, 0, UINT32_MAX);
    if (!value) throw AssetError(file, where + "layer data must hold tile ids from 0 to 4294967295");
    ids.push_back(static_cast<std::uint32_t>(*value));
  }
  return ids;
}

std::string CellText(Engine::Vec2i cell) {
  return "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

void ReadTileLayer(Reading& reading, const Json& layer, const std::string& name, Offset offset) {
  const std::string& file = reading.File;
  Map& map = reading.Result;
  const std::string where = "layer \"" + name + "\": ";
  // `LayerNames` grows across groups too, so the limit is for the whole map: the sixteenth tile
  // layer is read, the seventeenth throws.
  if (static_cast<int>(map.LayerNames.size()) >= MaxTileLayers)
    throw AssetError(file, where + "more than " + std::to_string(MaxTileLayers) + " tile layers");
  const int width = Integer(file, where, layer, "width", 1, Map::MaxSide);
  const int height = Integer(file, where, layer, "height", 1, Map::MaxSide);
  const std::int64_t left = offset.X + OptionalInteger(file, where, layer, "x", -Map::MaxSide, Map::MaxSide);
  const std::int64_t top = offset.Y + OptionalInteger(file, where, layer, "y", -Map::MaxSide, Map::MaxSide);
  // The whole rectangle must fit, so the cells computed below need no range check of their own.
  if (left < 0 || top < 0 || left + width > map.Size.x || top + height > map.Size.y)
    throw AssetError(file, where + std::to_string(width) + " x " + std::to_string(height) + " cells at (" +
                               std::to_string(left) + ", " + std::to_string(top) + ") do not fit the " +
                               std::to_string(map.Size.x) + " x " + std::to_string(map.Size.y) +
                               " map; expected a layer inside the map");
  const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::vector<std::uint32_t> ids = LayerIds(layer, cells, file, where);
  if (ids.size() != cells)
    throw AssetError(file, where + "holds " + std::to_string(ids.size()) +
                               " tile ids; expected width x height = " + std::to_string(cells));
  // Taken before the name is added, so the index points at this layer's entry in `LayerNames`.
  const int layerIndex = static_cast<int>(map.LayerNames.size());
  map.LayerNames.push_back(name);
  // Tiled counts rows from the top, the game from the bottom: build the bottom row first.
  for (int row = height - 1; row >= 0; --row) {
    for (int column = 0; column < width; ++column) {
      const std::uint32_t gid = ids[static_cast<std::size_t>(row) * width + column] & TileIdMask;
      // Zero is an empty cell and has no entry in the table, so it must be skipped before the
      // lookup.
      if (gid == 0) continue;
      // Flips the row over the map's height, not the layer's: on a map 10 high, row 3 of a layer
      // whose top is 2 lands at y = 9 - (2 + 3) = 4.
      const Engine::Vec2i cell{static_cast<int>(left) + column, map.Size.y - 1 - (static_cast<int>(top) + row)};
      auto tile = reading.Names.find(gid);
      if (tile == reading.Names.end())
        throw AssetError(file, where + CellText(cell) + ": tile id " + std::to_string(gid) + " is in no tileset");
      map.Elements.push_back({tile->second, layerIndex, cell});
    }
  }
}

/// Tile layers in file order; a group's layers in their order, where the group lies.
/// Object and image layers hold no elements.
void ReadLayers(Reading& reading, const Json& layers, const std::string& group, Offset offset) {
  const std::string& file = reading.File;
  const std::string where = group.empty() ? "" : "layer \"" + group + "\": ";
  if (!layers.is_array()) throw AssetError(file, where + "field \"layers\" must be an array");
  for (const Json& layer : layers) {
    if (!layer.is_object()) continue;
    // Nested names are joined into a path, so layer "Walls" in group "Room" is reported as
    // "Room/Walls".
    const std::string name = group + (group.empty() ? "" : "/") + Text(file, where, layer, "name", "");
    const std::string type = Text(file, "layer \"" + name + "\": ", layer, "type", "");
    if (type == "tilelayer") ReadTileLayer(reading, layer, name, offset);
    if (type != "group") continue;
    const std::string inner = "layer \"" + name + "\": ";
    // Group offsets add up on the way down: a group at x 2 inside one at x 3 puts its layers at 5
    // plus their own x. A sum may be negative here; only a tile layer's final place is checked.
    const Offset shifted{offset.X + OptionalInteger(file, inner, layer, "x", -Map::MaxSide, Map::MaxSide),
                         offset.Y + OptionalInteger(file, inner, layer, "y", -Map::MaxSide, Map::MaxSide)};
    if (!layer.contains("layers")) throw AssetError(file, inner + "a group without a \"layers\" array");
    ReadLayers(reading, layer["layers"], name, shifted);
  }
}

Map ReadMap(const Engine::AssetSource& assets, const std::string& path) {
  const std::string file = assets.Locate(path);
  const std::optional<std::string> text = assets.Read(path);
  if (!text) throw AssetError(file, "cannot be opened");
  const Json root = AssetJson::Parse(*text, file, "a Tiled JSON map");
  if (!root.is_object()) throw AssetError(file, "expected a Tiled JSON map");
  // A missing field or a plain false passes; other values, even of another type, are refused.
  if (root.contains("infinite") && root["infinite"] != false)
    throw AssetError(file, "is an infinite map; expected a fixed-size map");
  Reading reading{assets, path, file, {}, {}};
  // An alias for the map inside `reading`, so the size set below is the one the layers are checked
  // against.
  Map& map = reading.Result;
  map.File = file;
  map.Size = {Integer(file, "", root, "width", 1, Map::MaxSide), Integer(file, "", root, "height", 1, Map::MaxSide)};
  if (!root.contains("tilesets") || !root["tilesets"].is_array())
    throw AssetError(file, "field \"tilesets\" must be an array");
  for (const Json& tileset : root["tilesets"]) AddTileset(reading, tileset);
  if (!root.contains("layers")) throw AssetError(file, "field \"layers\" must be an array");
  ReadLayers(reading, root["layers"], "", {});
  // A member is not moved on return by itself; without the move the whole map would be copied.
  return std::move(reading.Result);
}

}  // namespace

Map TiledMapReader::Read(const Engine::AssetSource& assets, const std::string& path) {
  try {
    return ReadMap(assets, path);
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's own errors are turned into `AssetError`, so a wrongly typed field still
    // names the map's file.
    throw AssetError(assets.Locate(path),
                     std::string("a field has the wrong type (") + e.what() + "); expected a Tiled JSON map");
  }
}

}  // namespace Tamber::Zemrold
