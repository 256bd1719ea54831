/*
 * Drives the level and bonus controllers over real storage and a real bus, with a level builder
 * that just writes down what it was asked for. Build requests, creation signals and state changes
 * all land in one journal, so a test can compare their order across sources. Each run starts the
 * controllers over a data directory; two runs on the same directory stand for closing and
 * reopening the application. The tests cover the state transitions, what is saved and when, and
 * where bonus levels fall between regular ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "game/input/InputSignals.h"
#include "game/level/ILevelCreationController.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/map/Map.h"
#include "game/storage/JsonStorage.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Journal = std::vector<std::string>;

namespace {

const char* StateName(LevelState state) {
  switch (state) {
    case LevelState::Created:
      return "Created";
    case LevelState::Playing:
      return "Playing";
    case LevelState::Completed:
      return "Completed";
    case LevelState::Restarted:
      return "Restarted";
  }
  // Reached by a value outside the four states; the odd entry then fails the journal comparison.
  return "?";
}

/// Records every level it is asked to build and announces it, as level creation does.
class RecordingLevelCreation : public ILevelCreationController {
 public:
  RecordingLevelCreation(Engine::SignalBus& bus, Journal& journal) : _bus(bus), _journal(journal) {}
  void CreateLevel(int levelNumber, bool isBonusLevel) override {
    // Written before the signal fires, so the request precedes the "LevelCreated" entry that the
    // run's own subscriber adds.
    _journal.push_back((isBonusLevel ? "build bonus " : "build level ") + std::to_string(levelNumber));
    _bus.Fire<LevelCreatedSignal>();
  }

 private:
  Engine::SignalBus& _bus;
  Journal& _journal;
};

/// One application run over a data directory: storage, bus, both controllers, in the
/// order the game composes them.
struct AppRun {
  AppRun(const std::filesystem::path& dataDir, const BonusMapsCatalog& bonusMaps) : storage(dataDir) {
    bus.DeclareSignal<TouchSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<LevelStateChangedSignal>(Engine::MissingSubscriber::Accepted);
    bus.DeclareSignal<LevelCreatedSignal>(Engine::MissingSubscriber::Accepted);
    storage.Initialize();
    bonus = std::make_unique<LevelBonusController>(storage, bonusMaps, bus);
    creation = std::make_unique<RecordingLevelCreation>(bus, journal);
    level = std::make_unique<LevelController>(storage, *creation, *bonus, bus);
    // Both subscriptions must exist before the controllers are initialized, because initializing
    // the level controller already builds the first level and the journal has to catch it.
    subscriptions.push_back(bus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& s) {
      journal.push_back(StateName(s.CurrentState()));
      // Reads the store from inside the completion signal: the value shows what was already saved
      // at the moment of the announcement, not what is saved later.
      if (s.CurrentState() == LevelState::Completed)
        savedAtCompletion = storage.Load(LevelController::SaveKey, LevelController::Save{}).LevelNumber;
    }));
    subscriptions.push_back(bus.Subscribe<LevelCreatedSignal>([this] { journal.push_back("LevelCreated"); }));
    bonus->Initialize();
    level->Initialize();
  }

  void Touch(Engine::TouchPhase phase) { bus.Fire(TouchSignal{phase, {10, 10}}); }
  /// Plays the current level to its end and goes on to the next, as the result screen does.
  void CompleteAndContinue() {
    Touch(Engine::TouchPhase::Began);
    level->FinishLevel();
    level->CreateLevel();
  }
  // Searches backwards for the latest build request, skipping the state and signal entries that
  // follow it; empty if nothing was built.
  std::string Current() const {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
      if (it->rfind("build", 0) == 0) return *it;
    return "";
  }

  // Members are destroyed in reverse order, so the subscriptions go first and the controllers
  // next, while the bus, storage and journal they refer to still exist.
  Journal journal;
  Engine::SignalBus bus;
  JsonStorage storage;
  std::unique_ptr<LevelBonusController> bonus;
  std::unique_ptr<RecordingLevelCreation> creation;
  std::unique_ptr<LevelController> level;
  std::vector<Engine::Subscription> subscriptions;
  // Stays -1 until a completion is announced, which no real level number can be mistaken for.
  int savedAtCompletion = -1;
};

// The maps stay blank because the recording builder never looks at them; their count alone sets
// how many bonus levels there can be.
BonusMapsCatalog BonusMaps(int count) {
  BonusMapsCatalog catalog;
  catalog.Maps.resize(count);
  return catalog;
}

}  // namespace

class LevelControllerTest : public testing::Test {
 protected:
  Testing::TempDir dir;
  BonusMapsCatalog bonusMaps = BonusMaps(2);
};

// The state reads Created although no state change was announced: the first level is built during
// initialization, and the journal holds just the request and the creation signal.
TEST_F(LevelControllerTest, FreshStartBuildsLevelZeroAndAnnouncesNoStateUntilTheFirstTouch) {
  AppRun run(dir.Path(), bonusMaps);
  EXPECT_EQ(run.journal, (Journal{"build level 0", "LevelCreated"}));
  EXPECT_EQ(run.level->LevelState(), LevelState::Created);
  EXPECT_EQ(run.level->Session(), 1);
  EXPECT_FALSE(dir.Read("GameSave.save")) << "nothing is saved until the level number changes";
}

TEST_F(LevelControllerTest, TransitionsFireTheirSignalsInOrder) {
  using Phase = Engine::TouchPhase;
  struct Case {
    const char* name;
    void (*setUp)(AppRun&);
    void (*act)(AppRun&);
    Journal expected;
  };
  const Case cases[] = {
      {"first touch starts play", [](AppRun&) {}, [](AppRun& r) { r.Touch(Phase::Began); }, {"Playing"}},
      {"moves and ends of a touch change nothing",
       [](AppRun&) {},
       [](AppRun& r) {
         r.Touch(Phase::Moved);
         r.Touch(Phase::Ended);
       },
       {}},
      {"a second touch while playing changes nothing",
       [](AppRun& r) { r.Touch(Phase::Began); },
       [](AppRun& r) { r.Touch(Phase::Began); },
       {}},
      {"restart",
       [](AppRun& r) { r.Touch(Phase::Began); },
       [](AppRun& r) { r.level->RestartLevel(); },
       {"Restarted", "build level 0", "LevelCreated", "Created"}},
      {"restart before the first touch",
       [](AppRun&) {},
       [](AppRun& r) { r.level->RestartLevel(); },
       {"Restarted", "build level 0", "LevelCreated", "Created"}},
      {"finishing twice completes once",
       [](AppRun& r) { r.Touch(Phase::Began); },
       [](AppRun& r) {
         r.level->FinishLevel();
         r.level->FinishLevel();
       },
       {"Completed"}},
      {"next level after completion",
       [](AppRun& r) { r.level->FinishLevel(); },
       [](AppRun& r) { r.level->CreateLevel(); },
       {"build level 1", "LevelCreated", "Created"}},
      {"start level", [](AppRun&) {}, [](AppRun& r) { r.level->StartLevel(); }, {"Playing"}},
  };
  for (const Case& c : cases) {
    // A directory per case keeps saves apart; otherwise a case that finishes level 0 would make
    // the next one start at level 1.
    Testing::TempDir fresh;
    AppRun run(fresh.Path(), bonusMaps);
    c.setUp(run);
    // Drops the entries of startup and set-up, leaving what the act alone causes.
    run.journal.clear();
    c.act(run);
    EXPECT_EQ(run.journal, c.expected) << c.name;
  }
}

// Four rounds finish levels 0 to 3, and the fifth finish raises the number from 4 to 5. The extra
// finish finds the level already completed and must not count again.
TEST_F(LevelControllerTest, CompletingARegularLevelSavesTheNextNumberBeforeAnnouncingIt) {
  AppRun run(dir.Path(), bonusMaps);
  for (int i = 0; i < 4; ++i) run.CompleteAndContinue();
  run.Touch(Engine::TouchPhase::Began);
  run.level->FinishLevel();
  EXPECT_EQ(run.savedAtCompletion, 5);
  EXPECT_EQ(run.level->LevelNumber(), 5);
  run.level->FinishLevel();
  EXPECT_EQ(run.level->LevelNumber(), 5) << "one increment per level";
}

// The stored session is 1, so each idle start counts to 2 in memory and leaves the file alone;
// that is why the second idle start also sees 2 rather than 3. The third run completes a level and
// so stores its 2.
TEST_F(LevelControllerTest, SessionCountsStartsAndIsStoredOnlyWithTheLevelNumber) {
  {
    AppRun first(dir.Path(), bonusMaps);
    first.CompleteAndContinue();
    EXPECT_EQ(*dir.Read("GameSave.save"), R"({"Keys":["level"],"Values":["{\"LevelNumber\":1,\"Session\":1}"]})");
  }
  for (int start = 0; start < 2; ++start) {
    AppRun idle(dir.Path(), bonusMaps);  // played, nothing completed
    EXPECT_EQ(idle.level->Session(), 2);
    idle.Touch(Engine::TouchPhase::Began);
  }
  EXPECT_EQ(*dir.Read("GameSave.save"), R"({"Keys":["level"],"Values":["{\"LevelNumber\":1,\"Session\":1}"]})");
  AppRun third(dir.Path(), bonusMaps);
  third.CompleteAndContinue();
  EXPECT_EQ(third.storage.Load(LevelController::SaveKey, LevelController::Save{}).Session, 2);
}

// The first level plus 21 rounds make 22 entries: 6 regular, a bonus, 6 regular, a bonus, then 8
// regular. Of the 21 finishes 2 are bonus levels, which leaves the regular number at 19.
TEST_F(LevelControllerTest, BonusLevelsComeAfterEverySixthRegularLevelWhileBonusMapsLast) {
  AppRun run(dir.Path(), bonusMaps);
  Journal played{run.Current()};
  for (int i = 0; i < 21; ++i) {
    run.CompleteAndContinue();
    played.push_back(run.Current());
  }
  Journal expected;
  for (int n = 0; n <= 5; ++n) expected.push_back("build level " + std::to_string(n));
  expected.push_back("build bonus 0");
  for (int n = 6; n <= 11; ++n) expected.push_back("build level " + std::to_string(n));
  expected.push_back("build bonus 1");
  for (int n = 12; n <= 19; ++n) expected.push_back("build level " + std::to_string(n));  // no bonus map left after 17
  EXPECT_EQ(played, expected);
  EXPECT_EQ(run.level->LevelNumber(), 19) << "nineteen regular levels completed";
  EXPECT_EQ(run.bonus->LevelNumber(), 2);
}

// Finishing levels 0 to 5 brings the regular number to 6 and the first bonus level. Finishing that
// one advances the bonus count alone, and the level remains a bonus level until the next one is
// created.
TEST_F(LevelControllerTest, ABonusLevelKeepsTheRegularNumberAndStaysBonusOnItsResultScreenAndRestart) {
  AppRun run(dir.Path(), bonusMaps);
  for (int i = 0; i < 6; ++i) run.CompleteAndContinue();
  ASSERT_EQ(run.Current(), "build bonus 0");
  run.level->RestartLevel();
  EXPECT_EQ(run.Current(), "build bonus 0") << "a restarted bonus level is a bonus level again";
  run.Touch(Engine::TouchPhase::Began);
  run.level->FinishLevel();
  EXPECT_TRUE(run.level->IsBonusLevel()) << "the result screen still sees a bonus level";
  EXPECT_EQ(run.level->LevelNumber(), 6);
  EXPECT_EQ(run.bonus->LevelNumber(), 1);
  run.level->CreateLevel();
  EXPECT_EQ(run.Current(), "build level 6");
  run.level->RestartLevel();
  EXPECT_EQ(run.Current(), "build level 6") << "restarting right after a bonus level stays regular";
}

// The saved number is 6, so the second run opens on level 6 instead of the pending bonus. Six more
// completions, levels 6 to 11, bring the bonus round again, still with map 0 because it was never
// finished.
TEST_F(LevelControllerTest, ClosingBeforeTheBonusLevelSkipsItUntilTheNextCycle) {
  {
    AppRun first(dir.Path(), bonusMaps);
    for (int i = 0; i < 6; ++i) first.CompleteAndContinue();
    ASSERT_EQ(first.Current(), "build bonus 0");
  }  // closed before playing it
  AppRun second(dir.Path(), bonusMaps);
  EXPECT_EQ(second.Current(), "build level 6") << "the first level of every run is regular";
  Journal played;
  for (int i = 0; i < 6; ++i) {
    second.CompleteAndContinue();
    played.push_back(second.Current());
  }
  EXPECT_EQ(played, (Journal{"build level 7", "build level 8", "build level 9", "build level 10", "build level 11",
                             "build bonus 0"}));
}

// Seven rounds are six regular levels and the bonus level after them. The new run loads the bonus
// count of 1 but starts on a regular level.
TEST_F(LevelControllerTest, TheBonusCountSurvivesRestartsOfTheApplication) {
  {
    AppRun first(dir.Path(), bonusMaps);
    for (int i = 0; i < 7; ++i) first.CompleteAndContinue();
    ASSERT_EQ(first.bonus->LevelNumber(), 1);
  }
  AppRun second(dir.Path(), bonusMaps);
  EXPECT_EQ(second.bonus->LevelNumber(), 1);
  EXPECT_FALSE(second.bonus->IsBonusLevel());
}
