#pragma once
// Reports every completed level to analytics: the standard level-completion event named
// "level_done", with the level number at completion and the session count.
//
// A completion is saved before it is announced, so a run killed in between would never
// report it. The event therefore keeps its own record of the progress its reports cover;
// a start that finds the saved progress one completion ahead reports that completion then,
// under the session it was played in. Each event's id comes from the install and the place
// in the player's history it leads to (the regular and bonus levels done), so a report sent
// twice is recognisably one.
#include <cstdint>
#include <string>

#include "engine/analytics/AnalyticsService.h"
#include "engine/context/Hooks.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/RecordFields.h"

namespace Tamber::Zemrold {

class IStorage;
class LevelBonusController;
class LevelController;

class LevelDoneEvent : public Engine::IInitializable {
 public:
  static constexpr const char* LevelName = "level_done";
  static constexpr const char* SaveKey = "level_done_reports";
  /// The progress right after the last completion reported; -1 before the first start.
  struct Save {
    std::int32_t LevelNumber = -1;
    std::int32_t BonusLevelNumber = -1;
    void Fields(Engine::RecordFields& f) {
      f("LevelNumber", LevelNumber);
      f("BonusLevelNumber", BonusLevelNumber);
    }
  };

  LevelDoneEvent(LevelController& levelController, const LevelBonusController& bonus, IStorage& storage,
                 Engine::AnalyticsService& analytics, Engine::SignalBus& signalBus);

  /// Reports the completion the last run saved but did not report, if there is one.
  void Initialize() override;
  void LogLevelDone();

 private:
  void Report(int levelIndex, int session);
  void Remember();

  LevelController& _levelController;
  const LevelBonusController& _bonus;
  IStorage& _storage;
  Engine::AnalyticsService& _analytics;
  Save _reported;
  Engine::Subscription _levelState;
};

}  // namespace Tamber::Zemrold
