/*
 * Drives a level through its states and keeps the saved progress in step with them. Initialize
 * loads the save and builds the first level; later builds go through CreateLevel, directly or by
 * way of RestartLevel. State changes pass through SetLevelState, whose signal other classes use to
 * settle pickups, bonus flags and effects.
 */
#include "game/level/LevelController.h"

#include "engine/core/Saturating.h"
#include "game/storage/SavedNumbers.h"

#include "game/input/InputSignals.h"
#include "game/level/ILevelCreationController.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelSignals.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

LevelController::LevelController(IStorage& storage, ILevelCreationController& levelCreationController,
                                 LevelBonusController& levelBonusController, Engine::SignalBus& signalBus)
    : _storage(storage),
      _levelCreationController(levelCreationController),
      _levelBonusController(levelBonusController),
      _signalBus(signalBus) {
  // Touches over the user interface never arrive here, so any touch that begins starts play.
  _touch = signalBus.Subscribe<TouchSignal>([this](const TouchSignal& touch) {
    if (touch.TouchPhase == Engine::TouchPhase::Began) SetLevelState(LevelState::Playing);
  });
}

void LevelController::Initialize() {
  _save = _storage.Load(SaveKey, Save{});
  _save.Session = Engine::SaturatingAdd(AtLeastZero(_save.Session, SaveKey, "Session"), 1);
  // The session reaches the file with the next change of the level number, or now with a
  // level number that could not stay.
  if (_save.LevelNumber < 0) SetLevelNumber(AtLeastZero(_save.LevelNumber, SaveKey, "LevelNumber"));
  CreateLevel();
}

void LevelController::SetLevelNumber(int value) {
  _save.LevelNumber = value;
  _storage.Save(SaveKey, _save);
}

bool LevelController::IsBonusLevel() const { return _levelBonusController.IsBonusLevel(); }

void LevelController::SetLevelState(Zemrold::LevelState state) {
  // Repeated requests stay silent. _levelState begins as Created, so building the first level
  // normally fires no state change, though LevelCreatedSignal still goes out.
  if (state == _levelState) return;
  _levelState = state;
  _signalBus.Fire(LevelStateChangedSignal(state));
}

void LevelController::CreateLevel() {
  // Has to run before IsBonusLevel() is read, and once per build: a second call in a row would see
  // the bonus flag already up and drop it.
  _levelBonusController.CheckIfBonusNeeded(_save.LevelNumber);
  const bool bonus = IsBonusLevel();
  _levelCreationController.CreateLevel(bonus ? _levelBonusController.LevelNumber() : _save.LevelNumber, bonus);
  SetLevelState(LevelState::Created);
}

void LevelController::RestartLevel() {
  // Announced before the rebuild so that the attempt's pickups are taken back and the bonus flag
  // is cleared first.
  SetLevelState(LevelState::Restarted);
  CreateLevel();
}

void LevelController::FinishLevel() {
  // A second win for the same level must not advance the number again.
  if (_levelState == LevelState::Completed) return;
  // Saved ahead of the signal, so listeners to the completion of level 5 already read 6.
  if (!IsBonusLevel()) SetLevelNumber(Engine::SaturatingAdd(_save.LevelNumber, 1));
  SetLevelState(LevelState::Completed);
}

}  // namespace Tamber::Zemrold
