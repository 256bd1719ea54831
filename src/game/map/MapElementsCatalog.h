#pragma once
// Pairs every tile name that maps use with the template its element is made from. Read
// from assets/elements.json; the first entry with a name wins.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/AssetSource.h"
#include "game/map/ElementTemplate.h"

namespace Tamber::Zemrold {

struct MapElementGroup {
  std::string Tile;  ///< the tile name maps refer to
  ElementTemplate ElementObject;
};

class MapElementsCatalog {
 public:
  /// The tile names the element pools are built from; every catalogue must hold them.
  static constexpr std::array<std::string_view, 4> PooledNames{"Wall", "Floor", "Diamond", "Key"};

  MapElementsCatalog() = default;
  explicit MapElementsCatalog(std::vector<MapElementGroup> elements) : _elements(std::move(elements)) {}

  /// Reads and checks an element catalogue; throws `AssetError` naming the file.
  static MapElementsCatalog Load(const Engine::AssetSource& assets, const std::string& path);

  /// The template of the first entry whose tile name equals `tileName` exactly, or none.
  const ElementTemplate* GetElementByName(std::string_view tileName) const;

  const std::vector<MapElementGroup>& Elements() const { return _elements; }

 private:
  std::vector<MapElementGroup> _elements;
};

}  // namespace Tamber::Zemrold
