#include "game/level/LevelCreationController.h"

#include "game/level/LevelCameraController.h"
#include "game/level/LevelDonutSpawner.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapGenerator.h"

namespace Tamber::Zemrold {

namespace {
// After the first pass, levels cycle through the maps from this index on, then 6 to 10.
constexpr int FirstRepeatedMap = 5;
constexpr int RepeatTailStart = 6;
}  // namespace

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

int LevelCreationController::MapIndexFor(int levelNumber, int mapCount) {
  if (levelNumber < mapCount) return levelNumber;
  const int turned = levelNumber % mapCount + FirstRepeatedMap;
  return turned < mapCount ? turned : turned - mapCount + RepeatTailStart;
}

const Map& LevelCreationController::GetMap(int levelNumber) const {
  return _mapsCatalog.Maps[MapIndexFor(levelNumber, static_cast<int>(_mapsCatalog.Maps.size()))];
}

void LevelCreationController::CreateLevel(int levelNumber, bool isBonusLevel) {
  const Map& map = isBonusLevel ? GetBonusMap(levelNumber) : GetMap(levelNumber);
  // Repeats are turned; the comparison is with the regular count for bonus levels too.
  if (levelNumber < static_cast<int>(_mapsCatalog.Maps.size()))
    _mapGenerator.GenerateMap(map.Elements, map.Size);
  else
    _mapGenerator.GenerateMap(FlipMap(map, MapFlipStrategy::Both), map.Size);
  _donutSpawner.SpawnDonut();
  _cameraController.PositionCameraOnLevel(map.Size);
  _signalBus.Fire<LevelCreatedSignal>();
}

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
