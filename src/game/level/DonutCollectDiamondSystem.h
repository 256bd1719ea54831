#pragma once
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class LevelDiamondsService;
struct DonutCollisionSignal;

/// Picks diamonds out of the donut's contacts: each touched diamond flies away, is credited
/// to the level's account at once and announced.
class DonutCollectDiamondSystem {
 public:
  DonutCollectDiamondSystem(LevelDiamondsService& diamondsService, Engine::SignalBus& signalBus);
  void CheckCollision(const DonutCollisionSignal& args);

 private:
  LevelDiamondsService& _diamondsService;
  Engine::SignalBus& _signalBus;
  Engine::Subscription _collision;
};

}  // namespace Tamber::Zemrold
