#include "game/analytics/LevelDoneEvent.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

LevelDoneEvent::LevelDoneEvent(LevelController& levelController, const LevelBonusController& bonus, IStorage& storage,
                               Engine::AnalyticsService& analytics, Engine::SignalBus& signalBus)
    : _levelController(levelController),
      _bonus(bonus),
      _storage(storage),
      _analytics(analytics),
      _levelState(signalBus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& signal) {
        if (signal.CurrentState() == LevelState::Completed) LogLevelDone();
      })) {}

void LevelDoneEvent::Initialize() {
  _reported = _storage.Load(SaveKey, Save{});
  const int level = _levelController.LevelNumber();
  const int bonus = _bonus.LevelNumber();
  const bool regularMissed = _reported.LevelNumber + 1 == level && _reported.BonusLevelNumber == bonus;
  const bool bonusMissed = _reported.LevelNumber == level && _reported.BonusLevelNumber + 1 == bonus;
  // The session count was raised for this start: the missed level belongs to the one before.
  if (_reported.LevelNumber >= 0 && (regularMissed || bonusMissed)) {
    Engine::Log::Info("[Analytics] reporting level " + std::to_string(level) + " of the last run, cut short");
    Report(level, _levelController.Session() - 1);
  } else if (_reported.LevelNumber != level || _reported.BonusLevelNumber != bonus) {
    // First start, or a history this record cannot account for: reports begin from here.
    Remember();
  }
}

void LevelDoneEvent::LogLevelDone() { Report(_levelController.LevelNumber(), _levelController.Session()); }

void LevelDoneEvent::Report(int levelIndex, int session) {
  // Each completion leaves the player's history at its own place: the regular and bonus
  // levels done after it.
  const std::string place = std::to_string(_levelController.LevelNumber()) + "/" + std::to_string(_bonus.LevelNumber());
  const std::string id = Engine::Guid::FromName(_analytics.InstallId() + "/level_done/" + place).ToString();
  const Engine::AnalyticsParameters parameters{{"session_number", std::int64_t{session}}};
  _analytics.LevelComplete(LevelName, levelIndex, parameters, id);
  Remember();
}

void LevelDoneEvent::Remember() {
  _reported = {_levelController.LevelNumber(), _bonus.LevelNumber()};
  _storage.Save(SaveKey, _reported);
}

}  // namespace Tamber::Zemrold
