#pragma once
// Turns a level number into a built level: picks the map as `LevelPlan` says, builds it
// (turned by 180 degrees for repeats), puts the donut on its spawn, frames the camera and
// announces the new level.
#include <vector>

#include "engine/signals/SignalBus.h"
#include "game/level/ILevelCreationController.h"
#include "game/map/Map.h"

namespace Tamber::Zemrold {

class LevelCameraController;
class LevelDonutSpawner;
class MapGenerator;

enum class MapFlipStrategy : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

class LevelCreationController : public ILevelCreationController {
 public:
  LevelCreationController(const MapsCatalog& mapsCatalog, const BonusMapsCatalog& bonusMapsCatalog,
                          MapGenerator& mapGenerator, LevelCameraController& cameraController,
                          LevelDonutSpawner& donutSpawner, Engine::SignalBus& signalBus);

  void CreateLevel(int levelNumber, bool isBonusLevel) override;
  const Map& GetMap(int levelNumber) const;
  const Map& GetBonusMap(int levelNumber) const { return _bonusMapsCatalog.Maps[levelNumber]; }
  static std::vector<Map::ElementData> FlipMap(const Map& map, MapFlipStrategy flipStrategy);

 private:
  const MapsCatalog& _mapsCatalog;
  const BonusMapsCatalog& _bonusMapsCatalog;
  MapGenerator& _mapGenerator;
  LevelCameraController& _cameraController;
  LevelDonutSpawner& _donutSpawner;
  Engine::SignalBus& _signalBus;
};

}  // namespace Tamber::Zemrold
