#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ads/SandboxAdNetwork.h"
#include "engine/ads/SandboxVideoScreen.h"
#include "engine/input/Input.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/scene/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFinishController.h"
#include "game/level/LevelSignals.h"
#include "game/level/SkipLevelSystem.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiResult.h"
#include "game/ui/UiSettings.h"
#include "game/ui/UiShop.h"
#include "game/ui/UiSkipLevelButton.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {
constexpr float Step = 1.0f / 60.0f;
constexpr float VideoSeconds = 5.0f;  // settings/ads.json

struct Finger : Engine::IInputSource {
  void Poll(Engine::Input& input) override { input.SetPointer(down, at); }
  Engine::Vec2 at{270.0f, 480.0f};
  bool down = false;
};

/// The real game on a device with a network, its ad delivered at once, the skip offered
/// after `wait` seconds of play.
class SkipGame {
 public:
  explicit SkipGame(float wait = 1.0f) : game(Options(dir, network, wait)) {
    game.Loop().SetInputSource(&finger);
    game.Start();
    Frames(1);
    completions = Get<Engine::SignalBus>().Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& s) {
      if (s.CurrentState() == LevelState::Completed) ++completed;
    });
  }

  template <class T>
  T& Get() {
    return game.SceneContext().Get<T>();
  }
  LevelController& Level() { return Get<LevelController>(); }
  UiSkipLevelButton& Button() { return Get<UiSkipLevelButton>(); }
  Ads::SandboxAdNetwork& Network() { return game.AppContext().Get<Ads::SandboxAdNetwork>(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.Step(Step);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f)); }
  void GoTo(int levelNumber) {
    Level().SetLevelNumber(levelNumber);
    Level().CreateLevel();
    Frames(1);
  }
  /// A tap: pressed and lifted again over the given object, or the board's middle.
  void Tap(std::optional<Engine::Vec2> at = std::nullopt) {
    finger.at = at.value_or(Engine::Vec2(270.0f, 480.0f));
    finger.down = true;
    Frames(1);
    finger.down = false;
    Frames(1);
  }
  void Tap(const Engine::GameObject& object) {
    const auto& rect = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(object)).Screen();
    Tap((rect.Min + rect.Max) * 0.5f);
  }
  void PressSkip() { Tap(Button().Button().Owner()); }
  /// A regular level played until its skip is offered, and the offer taken.
  void PlayUntilSkipPressed() {
    GoTo(3);
    Tap();
    Seconds(1.5f);
    PressSkip();
  }

  Testing::TempDir dir;
  Engine::FixedNetworkStatus network{true};
  Finger finger;
  GameScene game;
  int completed = 0;

 private:
  static GameScene::Options Options(Testing::TempDir& dir, Engine::FixedNetworkStatus& network, float wait) {
    GameScene::Options options{dir.Path(), false, Testing::Assets()};
    options.Platform.Network = &network;
    options.Ads = {.FillDelay = 0.0f, .NoFillChance = 0.0f, .SkipWait = wait, .Seed = 1};
    return options;
  }
  Engine::Subscription completions;
};
}  // namespace

TEST(SkipLevel, IsOfferedWaitTimeAfterTheFirstTouchOnlyPastTheFirstLevelsAndNeverOnABonusLevel) {
  struct Case {
    const char* what;
    int levelNumber;
    bool bonus;
    bool offered;
  };
  const Case cases[] = {
      {"the first level", 0, false, false},
      {"the last ignored level", 2, false, false},
      {"the first level past them", 3, false, true},
      {"a bonus level", 6, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkipGame skip(2.0f);
    if (c.bonus) {
      skip.GoTo(c.levelNumber - 1);
      skip.Level().StartLevel();
      skip.Get<LevelFinishController>().FinishLevel();
      skip.Level().CreateLevel();
      ASSERT_TRUE(skip.Level().IsBonusLevel());
    } else {
      skip.GoTo(c.levelNumber);
    }
    skip.Seconds(3.0f);
    EXPECT_FALSE(skip.Button().IsShown()) << "the timer starts at the first touch";
    skip.Tap();
    ASSERT_EQ(skip.Level().LevelState(), LevelState::Playing);
    skip.Seconds(1.9f);
    EXPECT_FALSE(skip.Button().IsShown());
    skip.Seconds(0.2f);
    EXPECT_EQ(skip.Button().IsShown(), c.offered);
    skip.Seconds(30.0f);
    EXPECT_EQ(skip.Button().IsShown(), c.offered);
  }
}

TEST(SkipLevel, WithNoWaitTheOfferIsDecidedAtTheFirstTickAfterTheFirstTouch) {
  SkipGame skip(0.0f);
  skip.GoTo(3);
  skip.Level().StartLevel();
  EXPECT_FALSE(skip.Button().IsShown());
  skip.Frames(1);
  EXPECT_TRUE(skip.Button().IsShown());
}

TEST(SkipLevel, NoVideoReadyWhenTheTimeRunsOutMeansNoOfferInThatPlayAndARestartGivesANewChance) {
  SkipGame skip;
  skip.GoTo(3);
  skip.network.SetReachable(false);
  skip.Tap();
  skip.Seconds(1.5f);
  skip.network.SetReachable(true);
  skip.Seconds(10.0f);
  EXPECT_FALSE(skip.Button().IsShown()) << "readiness is asked once per play";

  skip.Level().RestartLevel();
  skip.Tap();
  skip.Seconds(1.5f);
  EXPECT_TRUE(skip.Button().IsShown());
}

TEST(SkipLevel, TheRewardOfAPressedSkipFinishesTheLevelOnceAndAdvancesTheLevelNumberByOne) {
  SkipGame skip;
  skip.GoTo(4);
  skip.Tap();
  skip.Seconds(1.5f);
  ASSERT_TRUE(skip.Button().IsShown());
  skip.PressSkip();
  ASSERT_TRUE(skip.Network().IsShowing());
  EXPECT_EQ(skip.Level().LevelState(), LevelState::Playing) << "the video plays first";
  skip.Seconds(VideoSeconds);
  EXPECT_FALSE(skip.Network().IsShowing());
  EXPECT_EQ(skip.Level().LevelState(), LevelState::Completed);
  EXPECT_EQ(skip.Level().LevelNumber(), 5);
  skip.Network().Events.RewardGranted("vz", "reward", true, 1);  // a late second reward
  EXPECT_EQ(skip.Level().LevelNumber(), 5);
  EXPECT_EQ(skip.completed, 1);
  EXPECT_TRUE(skip.Button().IsShown()) << "until the next level is created";
  skip.Level().CreateLevel();
  EXPECT_FALSE(skip.Button().IsShown());
}

TEST(SkipLevel, PressingTheSkipButtonAfterTheLevelIsCompletedShowsNoVideo) {
  SkipGame skip;
  skip.GoTo(3);
  skip.Tap();
  skip.Seconds(1.5f);
  ASSERT_TRUE(skip.Button().IsShown());
  skip.Get<LevelFinishController>().FinishLevel();  // the donut got there first
  const int impressions = skip.Network().Impressions();
  skip.PressSkip();                           // the result panel comes over it
  skip.Button().Button().OnClick().Invoke();  // and the button's own click
  EXPECT_FALSE(skip.Network().IsShowing());
  EXPECT_EQ(skip.Network().Impressions(), impressions);
  EXPECT_EQ(skip.Level().LevelNumber(), 4);
}

TEST(SkipLevel, AVideoClosedEarlyEarnsNothingAndTheButtonStaysToBePressedAgainUntilARestart) {
  SkipGame skip;
  skip.PlayUntilSkipPressed();
  ASSERT_TRUE(skip.Network().IsShowing());
  const auto& screen = *skip.game.Scene().Find("AdVideo")->GetComponent<Ads::SandboxVideoScreen>();
  const Engine::Vec2i cell = skip.game.Donut().Position();
  // The video lies over everything: a swipe over it moves nothing.
  skip.finger.down = true;
  for (float x = 270.0f; x <= 470.0f; x += 50.0f) {
    skip.finger.at = {x, 600.0f};
    skip.Frames(1);
  }
  skip.finger.down = false;
  skip.Frames(30);
  EXPECT_EQ(skip.game.Donut().Position(), cell);
  skip.Tap(screen.CloseButton().Owner());
  EXPECT_FALSE(skip.Network().IsShowing());
  skip.Seconds(VideoSeconds);
  EXPECT_EQ(skip.Level().LevelState(), LevelState::Playing) << "no reward, the level goes on";
  ASSERT_TRUE(skip.Button().IsShown()) << "the button ignores every state but Created";

  skip.PressSkip();
  EXPECT_TRUE(skip.Network().IsShowing()) << "the same ad plays again";
  skip.Tap(screen.CloseButton().Owner());
  skip.Level().RestartLevel();
  EXPECT_FALSE(skip.Button().IsShown()) << "a restart ends in Created";
  skip.Tap();
  skip.Seconds(1.5f);
  EXPECT_TRUE(skip.Button().IsShown()) << "and the restarted play may offer it again";
}
