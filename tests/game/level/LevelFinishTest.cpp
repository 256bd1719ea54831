// Winning a level in real play: the hole over the finish, or every diamond of a bonus level;
// then the floor's wave of hops and colour, taken back when the next level is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GamePlay.h"
#include "game/donut/DonutSignals.h"
#include "game/level/FinishEffectSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFinishController.h"
#include "game/map/Floor.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;
using Rows = std::vector<std::string>;

namespace {

struct FinishCase {
  const char* What;
  Rows Level;
  DonutDirection Direction;
  bool Finishes;
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.What; }

const FinishCase FinishCases[] = {
    {"falling flat with the finish in the hole",
     {".......", "...H...", ".......", "...F...", "......."},
     DonutDirection::Down,
     true},
    {"falling flat beside the finish",
     {".......", "...H...", ".......", ".......", "...F..."},
     DonutDirection::Down,
     false},
    {"rolling past the finish in the next row",
     {"..........", ".H........", "....F.....", ".........."},
     DonutDirection::Right,
     false},
};

class LevelFinish : public testing::TestWithParam<FinishCase> {};

TEST_P(LevelFinish, ComesOnlyWithTheFinishInTheHole) {
  const FinishCase& c = GetParam();
  Testing::GamePlay play;
  play.Build(c.Level);
  play.Mover().Move(c.Direction);
  play.FramesUntilStill();
  auto& level = play.Get<LevelController>();
  EXPECT_EQ(level.LevelState() == LevelState::Completed, c.Finishes);
  EXPECT_EQ(play.game.Donut().MovementAllowed(), !c.Finishes);
}

INSTANTIATE_TEST_SUITE_P(Play, LevelFinish, testing::ValuesIn(FinishCases));

TEST(LevelFinish, MovementStopsBeforeTheLevelIsAnnouncedComplete) {
  Testing::GamePlay play;
  play.Build(FinishCases[0].Level);
  std::vector<bool> allowedWhenCompleted;
  auto watch = play.Bus().Subscribe<LevelStateChangedSignal>([&](const LevelStateChangedSignal& s) {
    if (s.CurrentState() == LevelState::Completed) allowedWhenCompleted.push_back(play.game.Donut().MovementAllowed());
  });
  play.Mover().Move(DonutDirection::Down);
  play.FramesUntilStill();
  EXPECT_EQ(allowedWhenCompleted, std::vector<bool>{false});
}

TEST(LevelFinish, ABonusLevelFinishesOnItsFifthDiamondAndNotBefore) {
  Testing::GamePlay play;
  auto& level = play.Get<LevelController>();
  // The level after the sixth completed regular level is a bonus level.
  level.SetLevelNumber(5);
  level.FinishLevel();
  level.CreateLevel();
  ASSERT_TRUE(level.IsBonusLevel());
  play.Build({".............", ".H.D.D.D.D.D#", "............."});
  std::vector<LevelState> stateAtEachDiamond;
  auto collected =
      play.Bus().Subscribe<DonutDiamondCollectedSignal>([&] { stateAtEachDiamond.push_back(level.LevelState()); });
  play.Mover().Move(DonutDirection::Right);
  play.FramesUntilStill();
  ASSERT_EQ(stateAtEachDiamond.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_NE(stateAtEachDiamond[i], LevelState::Completed) << "diamond " << i + 1;
  EXPECT_EQ(level.LevelState(), LevelState::Completed);
  EXPECT_FALSE(play.game.Donut().MovementAllowed());
}

// --- The finish wave -------------------------------------------------------------------------

/// When each floor started its hop (the frame its colour first changed) and how high it went.
struct Hop {
  int StartFrame = -1;
  float Height = 0.0f;
};

std::map<std::pair<int, int>, Hop> WatchWave(Testing::GamePlay& play, int frames) {
  std::map<std::pair<int, int>, Hop> hops;
  std::vector<Floor*> floors = play.Grid().GetAllElementsOfType<Floor>();
  std::map<Floor*, Vec2i> cells;
  for (Floor* f : floors) cells[f] = f->Position();
  for (int frame = 0; frame <= frames; ++frame) {
    if (frame > 0) play.game.Step(Testing::GamePlay::Step);
    for (Floor* f : floors) {
      Hop& hop = hops[{cells[f].x, cells[f].y}];
      auto* renderer = f->Owner().GetComponentInChildren<Engine::MeshRenderer>(true);
      if (hop.StartFrame < 0 && renderer->HasPropertyBlock()) hop.StartFrame = frame;
      hop.Height = std::max(hop.Height, f->GetTransform().Position().y);
    }
  }
  return hops;
}

TEST(FinishWave, SpreadsRingByRingFromTheDonutRisingATenthPerRing) {
  Testing::GamePlay play;
  // The winning move lays the donut flat on (2, 2), the middle of a 5 x 5 floor.
  play.Build({"..H..", ".....", "..F..", ".....", "....."});
  play.Mover().Move(DonutDirection::Down);
  const auto hops = WatchWave(play, 80);
  ASSERT_EQ(play.game.Donut().Position(), (Vec2i{2, 2}));
  // Floors in build order, bottom row first; each group starts together. A floor whose
  // distance opens a new ring starts with the ring before it.
  const std::vector<std::vector<std::pair<int, int>>> groups = {
      {{2, 2}, {2, 1}},
      {{1, 2}, {3, 2}, {2, 3}, {1, 1}},
      {{3, 1}, {1, 3}, {3, 3}, {2, 0}},
      {{0, 2}, {4, 2}, {2, 4}, {1, 0}},
      {{3, 0}, {0, 1}, {4, 1}, {0, 3}, {4, 3}, {1, 4}, {3, 4}, {0, 0}},
      {{4, 0}, {0, 4}, {4, 4}},
  };
  // A ring starts 0.05 s (3 frames) after the one before. The first ring's tweens are made
  // by the winning move's own completion, inside the frame's tween update, so they first
  // show a frame later; from the second ring on the wave runs in the routines' step.
  const int second = hops.at({1, 2}).StartFrame;
  ASSERT_GE(hops.at({2, 2}).StartFrame, 0);
  EXPECT_GE(second - hops.at({2, 2}).StartFrame, 2);
  EXPECT_LE(second - hops.at({2, 2}).StartFrame, 3);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const auto& cell : groups[g]) {
      const Hop& hop = hops.at(cell);
      if (g == 0)
        EXPECT_EQ(hop.StartFrame, hops.at({2, 2}).StartFrame) << cell.first << ", " << cell.second;
      else
        EXPECT_EQ(hop.StartFrame, second + 3 * static_cast<int>(g - 1)) << cell.first << ", " << cell.second;
      EXPECT_NEAR(hop.Height, 0.1f * static_cast<float>(g), 0.005f) << cell.first << ", " << cell.second;
    }
  }
}

TEST(FinishWave, EveryFloorTurnsFromDarkToTheOneColourTheWaveDrew) {
  Testing::GamePlay play;
  play.Build({".......", ".......", "...S...", ".......", "......."});
  const std::vector<Floor*> floors = play.Grid().GetAllElementsOfType<Floor>();
  auto colour = [](Floor* f) {
    return f->Owner().GetComponentInChildren<Engine::MeshRenderer>(true)->ResolveColor(Floor::BaseColor);
  };
  play.Get<LevelFinishController>().FinishLevel();
  std::map<Floor*, Engine::Color> first;
  for (int frame = 0; frame < 90; ++frame) {
    play.game.Step(Testing::GamePlay::Step);
    for (Floor* f : floors)
      if (!first.count(f) && f->Owner().GetComponentInChildren<Engine::MeshRenderer>(true)->HasPropertyBlock())
        first[f] = colour(f);
  }
  ASSERT_EQ(first.size(), floors.size());
  const Engine::Color dark{0.2f, 0.2f, 0.2f, 1.0f};
  const Engine::Color drawn = colour(floors.front());
  const auto& settings = play.Get<const FinishEffectSettings>().Colors;
  EXPECT_NE(std::find(settings.begin(), settings.end(), drawn), settings.end()) << "a colour of the settings";
  for (Floor* f : floors) {
    EXPECT_LT(glm::distance(glm::vec4(first[f].r, first[f].g, first[f].b, 1), glm::vec4(dark.r, dark.g, dark.b, 1)), 0.1f)
        << "starts dark";
    EXPECT_EQ(colour(f), drawn) << "one colour for the whole wave";
  }
}

TEST(FinishWave, DistancesWithinATenthOfACellAreOneRing) {
  Testing::GamePlay play;
  // The floors at 5 and 5.099 from the donut are one ring; the one at 6.08 opens the next.
  play.Build({"     ..", "S    . "});
  play.Get<LevelFinishController>().FinishLevel();
  const auto hops = WatchWave(play, 30);
  EXPECT_EQ(hops.at({5, 0}).StartFrame, hops.at({0, 0}).StartFrame);
  EXPECT_GT(hops.at({5, 1}).StartFrame, hops.at({0, 0}).StartFrame);
  EXPECT_EQ(hops.at({6, 1}).StartFrame, hops.at({5, 1}).StartFrame) << "no pause inside a ring";
  EXPECT_NEAR(hops.at({6, 1}).Height, 0.1f, 0.005f);
}

TEST(FinishWave, TheNextLevelStopsItAndGivesEveryFloorItsOwnColourBack) {
  Testing::GamePlay play;
  play.Build({".......", ".......", "...S...", ".......", "......."});
  const std::vector<Floor*> floors = play.Grid().GetAllElementsOfType<Floor>();
  play.Get<LevelFinishController>().FinishLevel();
  play.Frames(8);  // mid-wave
  play.Get<LevelController>().CreateLevel();
  for (Floor* f : floors) {
    auto* renderer = f->Owner().GetComponentInChildren<Engine::MeshRenderer>(true);
    EXPECT_EQ(renderer->ResolveColor(Floor::BaseColor), f->DefaultColor());
  }
  const std::vector<Floor*> now = play.Grid().GetAllElementsOfType<Floor>();
  play.Frames(60);
  for (Floor* f : now) EXPECT_EQ(f->GetTransform().Position().y, 0.0f) << "no hop of the old wave runs on";
}

}  // namespace
