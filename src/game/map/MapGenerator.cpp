/*
 * Turns a list of tile records into live elements and takes them back again. A build first undoes
 * the previous one, then finds the template for a record's name, gets an element from the pool of
 * that kind or from the factory, places it and hands it to the map controller. `_built` joins the
 * two halves: a build notes there what it made and of which kind, and clearing follows that list.
 */
#include "game/map/MapGenerator.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/map/ElementFactory.h"
#include "game/map/MapController.h"
#include "game/map/MapElementsCatalog.h"

namespace Tamber::Zemrold {

MapGenerator::MapGenerator(ElementFactory& factory, const MapElementsCatalog& elementsCatalog,
                           MapController& mapController, Wall::Pool& wallsPool, Floor::Pool& floorsPool,
                           Diamond::Pool& diamondPool, Key::Pool& keysPool)
    : _factory(factory),
      _elementsCatalog(elementsCatalog),
      _mapController(mapController),
      _wallsPool(wallsPool),
      _floorsPool(floorsPool),
      _diamondPool(diamondPool),
      _keysPool(keysPool) {}

void MapGenerator::GenerateMap(const std::vector<Map::ElementData>& elements, Engine::Vec2i size) {
  ClearMap();
  _mapController.Initialize(size);
  for (const Map::ElementData& record : elements) {
    const ElementTemplate* element = _elementsCatalog.GetElementByName(record.Name);
    if (!element) {
      // Maps are checked against the catalogue when loaded; this is a programming error.
      Engine::Log::Error("No element template named \"" + record.Name + "\"");
      continue;
    }
    GameElement& made = [&]() -> GameElement& {
      switch (element->Kind) {
        case ElementKind::Wall: return _wallsPool.Spawn();
        case ElementKind::Floor: return _floorsPool.Spawn();
        case ElementKind::Diamond: return _diamondPool.Spawn();
        case ElementKind::Key: return _keysPool.Spawn();
        default: return _factory.Create(*element, record.Name);
      }
    }();
    // Cell y runs along world z, one unit a cell: cell (3, 5) stands at (3, 0, 5).
    made.GetTransform().SetPosition({static_cast<float>(record.Position.x), 0.0f, static_cast<float>(record.Position.y)});
    _built.push_back({element->Kind, &made});
    _mapController.AddElement(&made);
  }
}

void MapGenerator::ClearMap() {
  for (const Built& built : _built) {
    // The casts hold because this is the kind that chose the pool in `GenerateMap`; a newly pooled
    // kind needs a case in both switches.
    switch (built.Kind) {
      case ElementKind::Wall: _wallsPool.Despawn(static_cast<Wall&>(*built.Element)); break;
      case ElementKind::Floor: _floorsPool.Despawn(static_cast<Floor&>(*built.Element)); break;
      case ElementKind::Diamond: _diamondPool.Despawn(static_cast<Diamond&>(*built.Element)); break;
      case ElementKind::Key: _keysPool.Despawn(static_cast<Key&>(*built.Element)); break;
      default: built.Element->Owner().GetScene().Destroy(built.Element->Owner());
    }
  }
  // Emptying the list keeps a second clear from handing the same elements back twice.
  _built.clear();
}

}  // namespace Tamber::Zemrold
