#include "game/map/TiledMapReader.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "game/assets/AssetError.h"
#include "game/assets/AssetJson.h"

namespace Tamber::Zemrold {

namespace {

using Json = nlohmann::json;
using TileNames = std::unordered_map<std::uint32_t, std::string>;

// Tiled keeps the horizontal, vertical, diagonal and hexagonal flip flags in the top bits
// of a global tile id; our elements are never flipped, so only the id counts.
constexpr std::uint32_t TileIdMask = 0x0FFFFFFFu;

Json ReadJson(const Engine::AssetSource& assets, const std::string& path, const char* expected) {
  Json root = AssetJson::Read(assets, path, expected);
  if (!root.is_object()) throw AssetError(assets.Locate(path), std::string("expected ") + expected);
  return root;
}

int RequiredInt(const std::string& file, const std::string& where, const Json& object, const char* key) {
  if (!object.contains(key) || !object[key].is_number_integer())
    throw AssetError(file, where + "field \"" + key + "\" must be an integer");
  return object[key].get<int>();
}

/// Tiled 1.9 renamed a tile's `type` to `class`; either names the element.
std::string TileName(const Json& tile) {
  for (const char* key : {"class", "type"})
    if (tile.contains(key) && tile[key].is_string() && !tile[key].get<std::string>().empty())
      return tile[key].get<std::string>();
  return {};
}

void AddTiles(const std::string& file, const Json& tileset, std::uint32_t firstGid, TileNames& names) {
  if (!tileset.contains("tiles")) return;
  if (!tileset["tiles"].is_array()) throw AssetError(file, "tileset field \"tiles\" must be an array");
  for (const Json& tile : tileset["tiles"]) {
    int id = RequiredInt(file, "tileset tile: ", tile, "id");
    names[firstGid + static_cast<std::uint32_t>(id)] = TileName(tile);
  }
}

void AddTileset(const Engine::AssetSource& assets, const std::string& mapPath, const Json& entry, TileNames& names) {
  const std::string file = assets.Locate(mapPath);
  int firstGid = RequiredInt(file, "tileset: ", entry, "firstgid");
  if (!entry.contains("source")) return AddTiles(file, entry, static_cast<std::uint32_t>(firstGid), names);
  const std::string source = entry["source"].get<std::string>();
  const std::optional<std::string> sourcePath = Engine::AssetSource::Resolve(mapPath, source);
  if (!sourcePath)
    throw AssetError(file, "tileset source \"" + source + "\" is not a file beside the map or below its folder's root");
  if (std::filesystem::path(*sourcePath).extension() == ".tsx")
    throw AssetError(file,
                     "tileset \"" + source +
                         "\" is an XML tileset; embed the tileset in the map or save it as a JSON tileset (.tsj)");
  Json tileset = ReadJson(assets, *sourcePath, "a Tiled JSON tileset");
  AddTiles(assets.Locate(*sourcePath), tileset, static_cast<std::uint32_t>(firstGid), names);
}

// Tiled's base64 layer data is plain RFC 4648 text; no library we already link decodes it,
// and these few lines are all it takes.
std::string DecodeBase64(const std::string& text, const std::string& file, const std::string& where) {
  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    if (c == '\n' || c == '\r' || c == ' ') continue;
    auto value = Alphabet.find(c);
    if (value == std::string_view::npos) throw AssetError(file, where + "layer data is not valid base64");
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits < 8) continue;
    bits -= 8;
    bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
  }
  return bytes;
}

std::string Inflate(const std::string& packed, const std::string& file, const std::string& where) {
  z_stream stream{};
  // 15 window bits plus 32: accept both the zlib and the gzip wrapper, as Tiled writes either.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) throw AssetError(file, where + "cannot start decompression");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  char chunk[4096];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw AssetError(file, where + "compressed layer data is damaged");
  return out;
}

std::vector<std::uint32_t> BinaryIds(const Json& layer, const std::string& file, const std::string& where) {
  const std::string compression = layer.value("compression", "");
  if (!layer["data"].is_string()) throw AssetError(file, where + "base64 layer data must be a string");
  std::string bytes = DecodeBase64(layer["data"].get<std::string>(), file, where);
  if (compression == "zlib" || compression == "gzip")
    bytes = Inflate(bytes, file, where);
  else if (!compression.empty())
    throw AssetError(file, where + "compression \"" + compression + "\" is not supported; expected none, zlib or gzip");
  if (bytes.size() % 4 != 0) throw AssetError(file, where + "layer data is not a whole number of tile ids");
  std::vector<std::uint32_t> ids(bytes.size() / 4);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
    ids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  return ids;
}

std::vector<std::uint32_t> LayerIds(const Json& layer, const std::string& file, const std::string& where) {
  if (!layer.contains("data")) throw AssetError(file, where + "no \"data\"; expected a fixed-size (not infinite) map");
  const std::string encoding = layer.value("encoding", "csv");
  if (encoding == "base64") return BinaryIds(layer, file, where);
  if (encoding != "csv") throw AssetError(file, where + "encoding \"" + encoding + "\"; expected csv or base64");
  if (!layer["data"].is_array()) throw AssetError(file, where + "CSV layer data must be an array of tile ids");
  std::vector<std::uint32_t> ids;
  ids.reserve(layer["data"].size());
  for (const Json& id : layer["data"]) {
    if (!id.is_number_unsigned()) throw AssetError(file, where + "layer data must hold non-negative tile ids");
    ids.push_back(id.get<std::uint32_t>());
  }
  return ids;
}

std::string CellText(Engine::Vec2i cell) {
  return "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

void ReadLayer(const Json& layer, const std::string& file, const TileNames& names, Map& map) {
  const int layerIndex = static_cast<int>(map.LayerNames.size());
  map.LayerNames.push_back(layer.value("name", ""));
  const std::string where = "layer \"" + map.LayerNames.back() + "\": ";
  const int width = RequiredInt(file, where, layer, "width");
  const int height = RequiredInt(file, where, layer, "height");
  const int offsetX = layer.value("x", 0);
  const int offsetY = layer.value("y", 0);
  const std::vector<std::uint32_t> ids = LayerIds(layer, file, where);
  if (ids.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw AssetError(file, where + "holds " + std::to_string(ids.size()) +
                               " tile ids; expected width x height = " + std::to_string(width * height));
  // Tiled counts rows from the top, the game from the bottom: build the bottom row first.
  for (int row = height - 1; row >= 0; --row) {
    for (int column = 0; column < width; ++column) {
      const std::uint32_t gid = ids[static_cast<std::size_t>(row * width + column)] & TileIdMask;
      if (gid == 0) continue;
      const Engine::Vec2i cell{offsetX + column, map.Size.y - 1 - (offsetY + row)};
      auto name = names.find(gid);
      if (name == names.end())
        throw AssetError(file, where + CellText(cell) + ": tile id " + std::to_string(gid) + " is in no tileset");
      map.Elements.push_back({name->second, layerIndex, cell});
    }
  }
}

Map ReadMap(const Engine::AssetSource& assets, const std::string& path) {
  const std::string file = assets.Locate(path);
  Json root = ReadJson(assets, path, "a Tiled JSON map");
  if (root.value("infinite", false)) throw AssetError(file, "is an infinite map; expected a fixed-size map");
  Map map;
  map.File = file;
  map.Size = {RequiredInt(file, "", root, "width"), RequiredInt(file, "", root, "height")};
  if (map.Size.x <= 0 || map.Size.y <= 0) throw AssetError(file, "width and height must be positive");
  if (!root.contains("tilesets") || !root["tilesets"].is_array())
    throw AssetError(file, "field \"tilesets\" must be an array");
  TileNames names;
  for (const Json& tileset : root["tilesets"]) AddTileset(assets, path, tileset, names);
  if (!root.contains("layers") || !root["layers"].is_array())
    throw AssetError(file, "field \"layers\" must be an array");
  for (const Json& layer : root["layers"])
    if (layer.is_object() && layer.value("type", "") == "tilelayer") ReadLayer(layer, file, names, map);
  return map;
}

}  // namespace

Map TiledMapReader::Read(const Engine::AssetSource& assets, const std::string& path) {
  try {
    return ReadMap(assets, path);
  } catch (const nlohmann::json::exception& e) {
    throw AssetError(assets.Locate(path),
                     std::string("a field has the wrong type (") + e.what() + "); expected a Tiled JSON map");
  }
}

}  // namespace Tamber::Zemrold
