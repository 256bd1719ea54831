#pragma once
// Owns the player's progress through the levels: the saved level number and session count,
// and the state of the level being played, announced on every change.
#include <cstdint>

#include "engine/context/Hooks.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/RecordFields.h"
#include "game/level/LevelState.h"

namespace Tamber::Zemrold {

class IStorage;
class ILevelCreationController;
class LevelBonusController;

class LevelController : public Engine::IInitializable {
 public:
  static constexpr const char* SaveKey = "level";

  struct Save {
    std::int32_t LevelNumber = 0;  ///< zero-based number of the next regular level
    std::int32_t Session = 0;      ///< how many times the game scene has started
    void Fields(Engine::RecordFields& f) { f("LevelNumber", LevelNumber)("Session", Session); }
  };

  LevelController(IStorage& storage, ILevelCreationController& levelCreationController,
                  LevelBonusController& levelBonusController, Engine::SignalBus& signalBus);

  void Initialize() override;

  int LevelNumber() const { return _save.LevelNumber; }
  /// Saves the whole record.
  void SetLevelNumber(int value);
  int Session() const { return _save.Session; }
  /// Not saved until the level number next changes.
  void SetSession(int value) { _save.Session = value; }
  bool IsBonusLevel() const;

  Zemrold::LevelState LevelState() const { return _levelState; }
  /// Announces the new state, only when it differs from the current one.
  void SetLevelState(Zemrold::LevelState state);

  void CreateLevel();
  void StartLevel() { SetLevelState(LevelState::Playing); }
  void RestartLevel();
  /// Completes the level once; a regular level advances the saved level number first.
  void FinishLevel();

 private:
  IStorage& _storage;
  ILevelCreationController& _levelCreationController;
  LevelBonusController& _levelBonusController;
  Engine::SignalBus& _signalBus;
  Save _save;
  Zemrold::LevelState _levelState = LevelState::Created;
  Engine::Subscription _touch;
};

}  // namespace Tamber::Zemrold
