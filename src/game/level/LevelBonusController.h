#pragma once
// Decides when the next level is a bonus level: after every sixth completed regular level,
// never first in a run, never twice in a row, while bonus maps are left. Keeps the number
// of completed bonus levels in the save.
#include <cstdint>

#include "engine/context/Hooks.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/RecordFields.h"

namespace Tamber::Zemrold {

class IStorage;
struct BonusMapsCatalog;

class LevelBonusController : public Engine::IInitializable {
 public:
  static constexpr const char* SaveKey = "bonus_level";

  struct Save {
    std::int32_t BonusLevelNumber = 0;
    void Fields(Engine::RecordFields& f) { f("BonusLevelNumber", BonusLevelNumber); }
  };

  LevelBonusController(IStorage& storage, const BonusMapsCatalog& mapsCatalog, Engine::SignalBus& signalBus);

  void Initialize() override;
  void CheckIfBonusNeeded(int regularLevelNumber);

  bool IsBonusLevel() const { return _isBonusLevel; }
  int LevelNumber() const { return _save.BonusLevelNumber; }
  void SetLevelNumber(int value);

 private:
  void OnLevelStateChanged(const struct LevelStateChangedSignal& signal);

  IStorage& _storage;
  const BonusMapsCatalog& _mapsCatalog;
  Save _save;
  bool _wasAtLeastOneCompleted = false;
  bool _lastCompletedWasBonus = false;
  bool _isBonusLevel = false;
  Engine::Subscription _stateChanged;
};

}  // namespace Tamber::Zemrold
