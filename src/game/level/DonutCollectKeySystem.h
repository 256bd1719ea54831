#pragma once
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class LevelKeysService;
struct DonutCollisionSignal;

/// Picks keys out of the donut's contacts: each touched key flies away and is credited.
class DonutCollectKeySystem {
 public:
  DonutCollectKeySystem(LevelKeysService& keysService, Engine::SignalBus& signalBus);
  void CheckCollision(const DonutCollisionSignal& args);

 private:
  LevelKeysService& _keysService;
  Engine::SignalBus& _signalBus;
  Engine::Subscription _collision;
};

}  // namespace Tamber::Zemrold
