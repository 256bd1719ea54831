#pragma once
// Turns a level number into a built level: picks the map (the regular catalogue once in
// order, then a fixed range of it again and again, turned by 180 degrees; bonus maps by
// their own number), builds it, puts the donut on its spawn, frames the camera and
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
  /// Which regular map a level number plays.
  static int MapIndexFor(int levelNumber, int mapCount);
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
