#include "game/analytics/LevelDoneEvent.h"

#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"

namespace Tamber::Zemrold {

LevelDoneEvent::LevelDoneEvent(LevelController& levelController, Engine::AnalyticsService& analytics,
                               Engine::SignalBus& signalBus)
    : _levelController(levelController),
      _analytics(analytics),
      _levelState(signalBus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& signal) {
        if (signal.CurrentState() == LevelState::Completed) LogLevelDone();
      })) {}

void LevelDoneEvent::LogLevelDone() {
  const int levelIndex = _levelController.LevelNumber();
  const Engine::AnalyticsParameters parameters{{"session_number", std::int64_t{_levelController.Session()}}};
  _analytics.LevelComplete(LevelName, levelIndex, parameters);
}

}  // namespace Tamber::Zemrold
