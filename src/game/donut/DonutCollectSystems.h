#pragma once
// Pick diamonds and keys out of the donut's contacts: each touched item flies away and is
// credited to the level's account at once.
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class LevelDiamondsService;
class LevelKeysService;
struct DonutCollisionSignal;

class DonutCollectDiamondSystem {
 public:
  DonutCollectDiamondSystem(LevelDiamondsService& diamondsService, Engine::SignalBus& signalBus);
  void CheckCollision(const DonutCollisionSignal& args);

 private:
  LevelDiamondsService& _diamondsService;
  Engine::SignalBus& _signalBus;
  Engine::Subscription _collision;
};

class DonutCollectKeySystem {
 public:
  DonutCollectKeySystem(LevelKeysService& keysService, Engine::SignalBus& signalBus);
  void CheckCollision(const DonutCollisionSignal& args);

 private:
  LevelKeysService& _keysService;
  Engine::Subscription _collision;
};

}  // namespace Tamber::Zemrold
