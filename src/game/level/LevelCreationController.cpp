/*
 * Builds a level in a fixed sequence: choose the map, generate its elements, place the donut, move
 * the camera, then announce. The later steps depend on the earlier ones, because the spawner and
 * the signal's listeners look up elements of the map just generated.
 */
#include "game/level/LevelCreationController.h"

#include <stdexcept>

#include "game/level/LevelCameraController.h"
#include "game/level/LevelDonutSpawner.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapGenerator.h"
#include "game/rules/LevelPlan.h"

namespace Tamber::Zemrold {

LevelCreationController::LevelCreationController(const MapsCatalog& mapsCatalog,
                                                 const BonusMapsCatalog& bonusMapsCatalog, MapGenerator& mapGenerator,
                                                 LevelCameraController& cameraController,
                                                 LevelDonutSpawner& donutSpawner, Engine::SignalBus& signalBus)
    : _mapsCatalog(mapsCatalog),
      _bonusMapsCatalog(bonusMapsCatalog),
      _mapGenerator(mapGenerator),
      _cameraController(cameraController),
      _donutSpawner(donutSpawner),
      _signalBus(signalBus) {}

// Gives the regular map for a level number without building it. The index comes from LevelPlan,
// and at() throws if it falls outside the catalogue.
const Map& LevelCreationController::GetMap(int levelNumber) const {
  return _mapsCatalog.Maps.at(
      static_cast<std::size_t>(LevelPlan::RegularMapIndex(levelNumber, static_cast<int>(_mapsCatalog.Maps.size()))));
}

void LevelCreationController::CreateLevel(int levelNumber, bool isBonusLevel) {
  const LevelPlan plan = LevelPlan::For(levelNumber, isBonusLevel, static_cast<int>(_mapsCatalog.Maps.size()));
  const auto& maps = plan.Catalogue == MapCatalogue::Bonus ? _bonusMapsCatalog.Maps : _mapsCatalog.Maps;
  // Checked while the index is still signed: a negative one cast to size_t would turn into a huge
  // position. Throwing here, before anything is generated, leaves the current map as it is.
  if (plan.Index < 0 || plan.Index >= static_cast<int>(maps.size()))
    throw std::out_of_range("level " + std::to_string(levelNumber) + " has no map: index " +
                            std::to_string(plan.Index) + " of " + std::to_string(maps.size()));
  const Map& map = maps[static_cast<std::size_t>(plan.Index)];
  if (plan.Turned)
    _mapGenerator.GenerateMap(FlipMap(map, MapFlipStrategy::Both), map.Size);
  else
    _mapGenerator.GenerateMap(map.Elements, map.Size);
  _donutSpawner.SpawnDonut();
  _cameraController.PositionCameraOnLevel(map.Size);
  // Fired last because its listeners search the new map for the finish tile and the diamonds.
  _signalBus.Fire<LevelCreatedSignal>();
}

// Returns mirrored copies and leaves the catalogue's map untouched, so it can be built again
// unturned. Only positions change; the other fields are copied as they are. On a 5 by 7 map max is
// (4, 6), so Both moves (1, 2) to (3, 4), Horizontal to (3, 2) and Vertical to (1, 4).
std::vector<Map::ElementData> LevelCreationController::FlipMap(const Map& map, MapFlipStrategy flipStrategy) {
  const Engine::Vec2i max = map.Size - Engine::Vec2i(1, 1);
  std::vector<Map::ElementData> flipped;
  flipped.reserve(map.Elements.size());
  for (const Map::ElementData& e : map.Elements) {
    Map::ElementData copy = e;
    switch (flipStrategy) {
      case MapFlipStrategy::Horizontal:
        copy.Position = {max.x - e.Position.x, e.Position.y};
        break;
      case MapFlipStrategy::Vertical:
        copy.Position = {e.Position.x, max.y - e.Position.y};
        break;
      case MapFlipStrategy::Both:
        copy.Position = max - e.Position;
        break;
      case MapFlipStrategy::None:
        break;
    }
    flipped.push_back(copy);
  }
  return flipped;
}

}  // namespace Tamber::Zemrold
