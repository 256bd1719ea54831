/*
 * Works out whether the level about to be built is a bonus one, from the regular level number and
 * from what was completed earlier in this run. Level state signals keep the run's flags current,
 * and CheckIfBonusNeeded combines them just before a build.
 */
#include "game/level/LevelBonusController.h"

#include "engine/core/Saturating.h"
#include "game/storage/SavedNumbers.h"

#include "game/level/LevelSignals.h"
#include "game/map/Map.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

namespace {
constexpr int RegularLevelsPerBonus = 6;
}

LevelBonusController::LevelBonusController(IStorage& storage, const BonusMapsCatalog& mapsCatalog,
                                           Engine::SignalBus& signalBus)
    : _storage(storage), _mapsCatalog(mapsCatalog) {
  _stateChanged = signalBus.Subscribe<LevelStateChangedSignal>(
      [this](const LevelStateChangedSignal& signal) { OnLevelStateChanged(signal); });
}

void LevelBonusController::Initialize() {
  _save = _storage.Load(SaveKey, Save{});
  // A negative number in the save is raised to zero and written back at once.
  if (_save.BonusLevelNumber < 0) SetLevelNumber(AtLeastZero(_save.BonusLevelNumber, SaveKey, "BonusLevelNumber"));
}

void LevelBonusController::SetLevelNumber(int value) {
  _save.BonusLevelNumber = value;
  _storage.Save(SaveKey, _save);
}

void LevelBonusController::CheckIfBonusNeeded(int regularLevelNumber) {
  const bool bonusMapLeft = _save.BonusLevelNumber < static_cast<int>(_mapsCatalog.Maps.size());
  // The number is that of the next regular level: finishing level 5 makes it 6, and 6 % 6 == 0
  // asks for a bonus. After that bonus the number is still 6, and _lastCompletedWasBonus lets
  // regular level 6 through.
  _isBonusLevel = bonusMapLeft && !_lastCompletedWasBonus && _wasAtLeastOneCompleted && !_isBonusLevel &&
                  regularLevelNumber % RegularLevelsPerBonus == 0;
}

void LevelBonusController::OnLevelStateChanged(const LevelStateChangedSignal& signal) {
  switch (signal.CurrentState()) {
    case LevelState::Restarted:
      // Without this, restarting a bonus level would fail the !_isBonusLevel test and build a
      // regular level instead.
      _isBonusLevel = false;
      break;
    case LevelState::Completed:
      _wasAtLeastOneCompleted = true;
      _lastCompletedWasBonus = _isBonusLevel;
      // The flag itself stays up, so the result screen of a bonus level still sees it.
      if (_isBonusLevel) SetLevelNumber(Engine::SaturatingAdd(_save.BonusLevelNumber, 1));
      break;
    case LevelState::Created:
    case LevelState::Playing:
      break;
  }
}

}  // namespace Tamber::Zemrold
