#pragma once
// Builds a level's map in the scene: clears the previous level (pooled walls, floors,
// diamonds and keys go back to their pools, the finish and spawn are destroyed), resets the
// grid and makes every element of the new map, in list order, on its cell.
#include <vector>

#include "engine/core/Math.h"
#include "game/map/Diamond.h"
#include "game/map/ElementTemplate.h"
#include "game/map/Floor.h"
#include "game/map/Key.h"
#include "game/map/Map.h"
#include "game/map/Wall.h"

namespace Tamber::Zemrold {

class ElementFactory;
class MapController;
class MapElementsCatalog;

class MapGenerator {
 public:
  MapGenerator(ElementFactory& factory, const MapElementsCatalog& elementsCatalog, MapController& mapController,
               Wall::Pool& wallsPool, Floor::Pool& floorsPool, Diamond::Pool& diamondPool, Key::Pool& keysPool);

  void GenerateMap(const std::vector<Map::ElementData>& elements, Engine::Vec2i size);
  void ClearMap();

 private:
  ElementFactory& _factory;
  const MapElementsCatalog& _elementsCatalog;
  MapController& _mapController;
  Wall::Pool& _wallsPool;
  Floor::Pool& _floorsPool;
  Diamond::Pool& _diamondPool;
  Key::Pool& _keysPool;
  /// What the last build made, with its kind, so clearing needs no type tests.
  struct Built {
    ElementKind Kind;
    GameElement* Element;
  };
  std::vector<Built> _built;
};

}  // namespace Tamber::Zemrold
