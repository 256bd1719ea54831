#pragma once
// Reports every completed level to analytics: the standard level-completion event named
// "level_done", with the level number at completion and the session count.
#include "engine/analytics/AnalyticsService.h"
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class LevelController;

class LevelDoneEvent {
 public:
  static constexpr const char* LevelName = "level_done";

  LevelDoneEvent(LevelController& levelController, Engine::AnalyticsService& analytics, Engine::SignalBus& signalBus);

  void LogLevelDone();

 private:
  LevelController& _levelController;
  Engine::AnalyticsService& _analytics;
  Engine::Subscription _levelState;
};

}  // namespace Tamber::Zemrold
