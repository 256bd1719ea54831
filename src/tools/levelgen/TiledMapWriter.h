#pragma once
// Writes a `Map` as a Tiled JSON map, so that levels made by our own tools open and edit in
// the map editor like hand-made ones. Each authoring layer becomes one CSV tile layer.
#include <filesystem>
#include <string>
#include <vector>

#include "game/map/Map.h"

namespace Tamber::Zemrold {

class TiledMapWriter {
 public:
  struct Tileset {
    std::vector<std::string> TileNames;  ///< tile names in tile id order
    std::string Source;                  ///< external .tsj file name; empty embeds the tileset
  };

  /// The map as Tiled JSON text. Throws `std::invalid_argument` for a name the tileset lacks.
  static std::string ToJson(const Map& map, const Tileset& tileset);
  static void Write(const Map& map, const Tileset& tileset, const std::filesystem::path& file);
  /// An external tileset file (.tsj) naming `tileNames` by their tile ids.
  static std::string TilesetJson(const std::vector<std::string>& tileNames);
};

}  // namespace Tamber::Zemrold
