/*
 * Holds the diamond count of the current bonus level and the two subscriptions that start and
 * advance it.
 */
#pragma once
// Wins a bonus level the moment its last diamond is collected.
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class LevelController;
class LevelFinishController;
class MapController;

class LevelFinishBonusController {
 public:
  LevelFinishBonusController(LevelFinishController& finishController, LevelController& levelController,
                             MapController& mapController, Engine::SignalBus& signalBus);

 private:
  void CheckForBonus();
  void CheckCollectedAmount();

  LevelFinishController& _finishController;
  LevelController& _levelController;
  MapController& _mapController;
  // Also goes back to false once the last diamond is in, so it means a bonus level still to be
  // won.
  bool _isBonusLevel = false;
  int _collectedAmount = 0;
  int _diamondsToCollect = 0;
  // Declared last and so destroyed first, before the counts their handlers use.
  Engine::Subscription _created, _collected;
};

}  // namespace Tamber::Zemrold
