#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/FixedNetworkStatus.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelCreationController.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapAssets.h"
#include "game/map/MapController.h"
#include "game/map/Meta.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/storage/JsonStorage.h"
#include "game/ui/UiSkipLevelButton.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Result = Autoplayer::LevelResult;

namespace {
constexpr float Step = 1.0f / 60.0f;
constexpr int Budget = 60 * 120;

/// Whether the built level is its map turned by 180 degrees, read from where the grid holds
/// the finish and where the donut stands (−1 for a map on which the two cannot tell).
int BuiltTurned(GameScene& game, const Map& authored) {
  const LevelLayout layout(authored, game.Maps().Elements);
  const Engine::Vec2i max = authored.Size - Engine::Vec2i(1, 1);
  const Meta* finish = game.SceneContext().Get<MapController>().GetElementOfType<Meta>();
  const Engine::Vec2i builtFinish = finish ? finish->Position() : Engine::Vec2i(-1, -1);
  const Engine::Vec2i spawn = game.Donut().Position();
  const bool asAuthored = spawn == layout.Spawn && (!finish || builtFinish == *layout.Finish);
  const bool turned = spawn == max - layout.Spawn && (!finish || builtFinish == max - *layout.Finish);
  return asAuthored == turned ? -1 : turned;
}

/// One run of the game over a data directory, playing `levels` levels. `turned`, when
/// given, gets `BuiltTurned` for each level before it is played.
std::vector<Result> Play(const std::filesystem::path& dir, int levels, Autoplayer::LevelResult* last = nullptr,
                         std::vector<int>* turned = nullptr) {
  GameScene game({dir, false, Testing::Assets()});
  game.Start();
  Autoplayer player(Autoplayer::Of(game));
  std::vector<Result> results;
  for (int i = 0; i < levels; ++i) {
    if (turned) {
      const auto& level = game.SceneContext().Get<LevelController>();
      const auto& creation = game.SceneContext().Get<LevelCreationController>();
      const int number = level.LevelNumber();
      turned->push_back(level.IsBonusLevel() ? -1 : BuiltTurned(game, creation.GetMap(number)));
    }
    results.push_back(player.PlayLevel(Step, Budget));
    if (!results.back().Won) break;
    player.NextLevel();
  }
  if (last) *last = results.back();
  return results;
}

struct Progress {
  int LevelNumber, Session, BonusLevelNumber, Diamonds, Keys;
};
Progress Saved(const std::filesystem::path& dir) {
  JsonStorage storage(dir);
  storage.Initialize();
  const auto level = storage.Load(LevelController::SaveKey, LevelController::Save{});
  return {level.LevelNumber, level.Session,
          storage.Load(LevelBonusController::SaveKey, LevelBonusController::Save{}).BonusLevelNumber,
          storage.Load(DiamondsService::SaveKey, DiamondsService::Save{}).Diamonds,
          storage.Load(KeysService::SaveKey, KeysService::Save{}).Keys};
}
}  // namespace

TEST(Autoplay, SixtyLevelsFromAFreshSaveAreAllWonWithBonusLevelsAfterEverySixth) {
  Testing::TempDir dir;
  const MapAssets shipped = MapAssets::Load(*Testing::Assets());
  const int regularMaps = static_cast<int>(shipped.Maps.Maps.size());
  std::vector<int> turned;
  const std::vector<Result> results = Play(dir.Path(), 60, nullptr, &turned);
  ASSERT_EQ(results.size(), 60u);
  int regular = 0, diamonds = 0, keys = 0;
  std::vector<int> bonusAfter;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    EXPECT_TRUE(r.Won) << r.Line();
    diamonds += r.Diamonds;
    keys += r.Keys;
    if (r.Bonus) {
      bonusAfter.push_back(regular);
      continue;
    }
    EXPECT_EQ(r.LevelNumber, regular) << r.Line();
    EXPECT_EQ(r.Flipped, r.LevelNumber >= regularMaps) << r.Line();
    if (turned[i] >= 0) {
      EXPECT_EQ(r.Flipped, turned[i] == 1) << r.Line();
    }
    ++regular;
  }
  std::vector<int> expectedBonusAfter;
  for (int after = 6; after < regular && expectedBonusAfter.size() < shipped.BonusMaps.Maps.size(); after += 6)
    expectedBonusAfter.push_back(after);
  EXPECT_EQ(bonusAfter, expectedBonusAfter) << "after every sixth, while the bonus maps last";
  const Progress saved = Saved(dir.Path());
  EXPECT_EQ(saved.LevelNumber, regular);
  EXPECT_EQ(saved.BonusLevelNumber, static_cast<int>(bonusAfter.size()));
  EXPECT_EQ(saved.Diamonds, diamonds);
  EXPECT_EQ(saved.Keys, keys);
  EXPECT_EQ(saved.Session, 1);
}

// Past the last map the game replays earlier ones turned by 180 degrees; a save two levels
// before the end gets there without playing the whole set.
TEST(Autoplay, PastTheLastMapEarlierMapsComeBackTurnedAndAreWon) {
  Testing::TempDir dir;
  const MapAssets shipped = MapAssets::Load(*Testing::Assets());
  const int count = static_cast<int>(shipped.Maps.Maps.size());
  {
    JsonStorage storage(dir.Path());
    storage.Initialize();
    LevelController::Save level{count - 2, 0};
    LevelBonusController::Save bonus{static_cast<std::int32_t>(shipped.BonusMaps.Maps.size())};
    storage.Save(LevelController::SaveKey, level);
    storage.Save(LevelBonusController::SaveKey, bonus);
  }
  std::vector<int> turned;
  const std::vector<Result> results = Play(dir.Path(), 4, nullptr, &turned);
  ASSERT_EQ(results.size(), 4u);
  const int expectedMaps[] = {count - 2, count - 1, 5, 6};
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    EXPECT_TRUE(r.Won) << r.Line();
    EXPECT_FALSE(r.Bonus) << r.Line();
    EXPECT_EQ(r.LevelNumber, count - 2 + static_cast<int>(i)) << r.Line();
    EXPECT_EQ(r.MapIndex, expectedMaps[i]) << r.Line();
    EXPECT_EQ(r.Flipped, i >= 2) << r.Line();
    EXPECT_EQ(turned[i], i >= 2 ? 1 : 0) << r.Line() << ": the grid shows the map as it was chosen";
  }
}

TEST(Autoplay, RestartingTheGameCountsSessionsAndNeverOpensARunWithABonusLevel) {
  Testing::TempDir dir;
  Result last;
  Play(dir.Path(), 6, &last);  // closed with the first bonus level due
  const std::vector<Result> second = Play(dir.Path(), 7);
  EXPECT_FALSE(second.front().Bonus);
  EXPECT_EQ(second.front().LevelNumber, 6);
  EXPECT_TRUE(second.back().Bonus) << "the skipped bonus comes after level 12, with the same map";
  EXPECT_EQ(second.back().MapIndex, 0);
  EXPECT_EQ(Saved(dir.Path()).Session, 2);

  Play(dir.Path(), 1);  // a third run that completes one more regular level
  EXPECT_EQ(Saved(dir.Path()).Session, 3);
  EXPECT_EQ(Saved(dir.Path()).LevelNumber, 13);
}

// A golden replay: the first 20 levels at the fixed step, from a fixed seed. The hash covers
// the final save file and the donut's cell after every move; a deliberate change of play
// updates the value here, in the same commit, saying why. Last change: the maps lay their
// keys and diamonds along the way, the autoplayer takes the short detours to them, and a
// bonus level's plan is a shortest one.
TEST(Autoplay, TheFirstTwentyLevelsReplayExactly) {
  constexpr std::uint64_t Golden = 0x1e859fdbc39bd0f0;
  Engine::Random::Seed(20261223);
  Engine::Time::Reset();
  Testing::TempDir dir;
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](std::int64_t value) {
    for (int i = 0; i < 8; ++i, value >>= 8) hash = (hash ^ static_cast<std::uint8_t>(value)) * 1099511628211ull;
  };
  {
    GameScene game({dir.Path(), false, Testing::Assets()});
    game.Start();
    Autoplayer player(Autoplayer::Of(game));
    player.OnMoveDone = [&](Engine::Vec2i cell) {
      mix(cell.x);
      mix(cell.y);
    };
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(player.PlayLevel(Step, Budget).Won);
      player.NextLevel();
    }
  }
  const std::string save = *dir.Read("GameSave.save");
  for (char c : save) mix(c);
  EXPECT_EQ(hash, Golden) << std::hex << "0x" << hash;
}

// Told to skip, autoplay takes every offer: past the first three levels each regular level is
// skipped by video (the bonus level is played); with no ad ever filled no offer comes and
// every level is solved. The books come out as in a normal run.
TEST(Autoplay, SkippingLevelsTakesEveryOfferAndSolvesWhereNoneComes) {
  struct Case {
    float noFill;
    std::vector<int> skipped;  ///< the regular level numbers skipped
  };
  for (const Case& c : {Case{0.0f, {3, 4, 5, 6}}, Case{1.0f, {}}}) {
    SCOPED_TRACE(c.noFill);
    Testing::TempDir dir;
    Engine::FixedNetworkStatus online(true);
    GameScene::Options options{dir.Path(), false, Testing::Assets()};
    options.Platform.Network = &online;
    options.Ads = {.NoFillChance = c.noFill, .SkipWait = 1.0f, .Seed = 1};
    std::vector<int> skipped;
    int bonus = 0;
    bool everShown = false;
    {
      GameScene game(options);
      game.Start();
      Autoplayer player(Autoplayer::Of(game));
      player.SkipLevels = true;
      const auto& button = game.SceneContext().Get<UiSkipLevelButton>();
      const auto watch = [&] {
        everShown = everShown || button.IsShown();
        return true;
      };
      for (int i = 0; i < 8; ++i) {
        const Result result = player.PlayLevel(Step, Budget, watch);
        ASSERT_TRUE(result.Won) << result.Line();
        EXPECT_EQ(result.Skipped, result.Line().ends_with(" skipped")) << result.Line();
        if (result.Skipped) skipped.push_back(result.LevelNumber);
        if (result.Skipped) {
          EXPECT_EQ(result.Moves, 0) << result.Line();
        }
        bonus += result.Bonus ? 1 : 0;
        player.TakeTheWayOn(Step, watch);
      }
    }  // the game ends, its save written
    EXPECT_EQ(skipped, c.skipped);
    EXPECT_EQ(everShown, !c.skipped.empty());
    EXPECT_EQ(bonus, 1);
    EXPECT_EQ(Saved(dir.Path()).LevelNumber, 7) << "one level number a regular level, skipped or not";
  }
}
