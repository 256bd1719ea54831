#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/storage/JsonStorage.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Result = Autoplayer::LevelResult;

namespace {
constexpr float Step = 1.0f / 60.0f;
constexpr int Budget = 60 * 120;

/// One run of the game over a data directory, playing `levels` levels.
std::vector<Result> Play(const std::filesystem::path& dir, int levels, Autoplayer::LevelResult* last = nullptr) {
  GameScene game({dir});
  game.Start();
  Autoplayer player(game);
  std::vector<Result> results;
  for (int i = 0; i < levels; ++i) {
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
  const std::vector<Result> results = Play(dir.Path(), 60);
  ASSERT_EQ(results.size(), 60u);
  int regular = 0, diamonds = 0, keys = 0;
  std::vector<int> bonusAfter;
  for (const Result& r : results) {
    EXPECT_TRUE(r.Won) << r.Line();
    diamonds += r.Diamonds;
    keys += r.Keys;
    if (r.Bonus) {
      bonusAfter.push_back(regular);
      continue;
    }
    EXPECT_EQ(r.LevelNumber, regular) << r.Line();
    EXPECT_EQ(r.Flipped, r.LevelNumber >= 40) << r.Line();
    ++regular;
  }
  EXPECT_EQ(bonusAfter, (std::vector<int>{6, 12, 18, 24, 30, 36})) << "while the six bonus maps last";
  const Progress saved = Saved(dir.Path());
  EXPECT_EQ(saved.LevelNumber, regular);
  EXPECT_EQ(saved.BonusLevelNumber, 6);
  EXPECT_EQ(saved.Diamonds, diamonds);
  EXPECT_EQ(saved.Keys, keys);
  EXPECT_EQ(saved.Session, 1);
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
// updates the value here, in the same commit, saying why. Last change: the first level
// became four moves in two directions (it was won by swiping down twice).
TEST(Autoplay, TheFirstTwentyLevelsReplayExactly) {
  constexpr std::uint64_t Golden = 0x49431f240a4d5ab8;
  Engine::Random::Seed(20261223);
  Engine::Time::Reset();
  Testing::TempDir dir;
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](std::int64_t value) {
    for (int i = 0; i < 8; ++i, value >>= 8) hash = (hash ^ static_cast<std::uint8_t>(value)) * 1099511628211ull;
  };
  {
    GameScene game({dir.Path()});
    game.Start();
    Autoplayer player(game);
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
