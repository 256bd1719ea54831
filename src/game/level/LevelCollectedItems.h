#pragma once
// What one attempt at a level has credited to a wallet: kept when the level is completed,
// taken back when it is restarted. `LevelDiamondsService` and `LevelKeysService` are the two.
#include "engine/signals/SignalBus.h"
#include "game/level/LevelSignals.h"

namespace Tamber::Zemrold {

template <class Wallet>
class LevelCollectedItems {
 public:
  LevelCollectedItems(Wallet& wallet, Engine::SignalBus& signalBus) : _wallet(wallet) {
    _levelState = signalBus.Subscribe<LevelStateChangedSignal>(
        [this](const LevelStateChangedSignal& signal) { CheckLevelState(signal); });
  }

  int CollectedAmount() const { return _collectedAmount; }
  void ResetCollected() {
    _wallet.Remove(_collectedAmount);
    _collectedAmount = 0;
  }

 protected:
  void Collect() {
    _wallet.Add(1);
    ++_collectedAmount;
  }

 private:
  void CheckLevelState(const LevelStateChangedSignal& signal) {
    if (signal.CurrentState() == LevelState::Completed) _collectedAmount = 0;
    if (signal.CurrentState() == LevelState::Restarted) ResetCollected();
  }

  Wallet& _wallet;
  int _collectedAmount = 0;
  Engine::Subscription _levelState;
};

}  // namespace Tamber::Zemrold
