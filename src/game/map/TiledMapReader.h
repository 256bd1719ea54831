#pragma once
// Reads a level authored in the Tiled map editor (a .tmj JSON map, with its tilesets
// embedded or in external .tsj files) into a `Map`: one element per non-empty cell of every
// tile layer, named after its tile's type or class, in build order.
#include <string>

#include "engine/storage/AssetSource.h"
#include "game/map/Map.h"

namespace Tamber::Zemrold {

class TiledMapReader {
 public:
  /// Throws `AssetError` naming the file (and the layer and cell where there is one).
  static Map Read(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::Zemrold
