#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/donut/DonutRules.h"
#include "game/donut/LevelSolver.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapElementsCatalog.h"
#include "tools/levelgen/MapText.h"
#include "support/DataDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;

namespace {

const MapElementsCatalog& Elements() {
  static const MapElementsCatalog catalog = MapElementsCatalog::Load(Testing::DataDir() / "elements.json");
  return catalog;
}

LevelLayout Layout(const std::vector<std::string>& rows) { return LevelLayout(MapText::ToMap(rows), Elements()); }

struct Rest {
  Vec2i Centre;
  DonutOrientation Orientation;
};

Rest Replay(const LevelLayout& level, const LevelSolver::Moves& moves) {
  Rest rest{level.Spawn, level.SpawnOrientation};
  for (DonutDirection d : moves) {
    const DonutMove move = DonutRules::Move(level, rest.Centre, rest.Orientation, d);
    rest = {move.Centre, move.Orientation};
  }
  return rest;
}

/// Whether any sequence of at most `depth` swipes wins: the exhaustive check of shortness.
bool WinsWithin(const LevelLayout& level, Rest at, int depth) {
  if (LevelSolver::IsOnFinish(level, at.Centre, at.Orientation)) return true;
  if (depth == 0) return false;
  for (DonutDirection d : AllDonutDirections) {
    const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
    if (move.Kind != DonutMoveKind::Refused && WinsWithin(level, {move.Centre, move.Orientation}, depth - 1))
      return true;
  }
  return false;
}

/// A random walled level of 7 x 9 cells: scattered walls, and a flat spawn and a finish,
/// each with room for a flat donut around it.
LevelLayout RandomLevel(std::mt19937& random) {
  std::vector<std::string> rows(9, std::string(7, '.'));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x)
      if (x == 0 || y == 0 || x == 6 || y == 8 || random() % 5 == 0) rows[y][x] = '#';
  auto clearAround = [&](char letter) {
    const int cx = 2 + static_cast<int>(random() % 3), cy = 2 + static_cast<int>(random() % 5);
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x) rows[y][x] = '.';
    rows[cy][cx] = letter;
  };
  clearAround('F');
  clearAround('S');
  if (std::none_of(rows.begin(), rows.end(), [](const std::string& r) { return r.find('F') != std::string::npos; }))
    rows[1][1] = 'F';  // the spawn was cleared over the finish: put it in a corner
  return Layout(rows);
}

TEST(LevelSolver, SolutionsOfRandomLevelsWinAndNothingShorterDoes) {
  std::mt19937 random(20261223);
  int solved = 0;
  for (int round = 0; round < 400; ++round) {
    const LevelLayout level = RandomLevel(random);
    const auto moves = LevelSolver::ShortestSolution(level);
    if (!moves) {
      EXPECT_FALSE(WinsWithin(level, {level.Spawn, level.SpawnOrientation}, 6)) << "round " << round;
      continue;
    }
    ++solved;
    const Rest end = Replay(level, *moves);
    EXPECT_TRUE(LevelSolver::IsOnFinish(level, end.Centre, end.Orientation)) << "round " << round;
    if (moves->size() <= 7) {
      EXPECT_FALSE(WinsWithin(level, {level.Spawn, level.SpawnOrientation}, static_cast<int>(moves->size()) - 1))
          << "round " << round;
    }
  }
  EXPECT_GT(solved, 40);  // the sample must exercise real solutions
}

TEST(LevelSolver, TheTiledSampleLevelIsWonUpRightUp) {
  const auto moves = LevelSolver::ShortestSolution(Layout({"#######",  //
                                                           "#.....#",  //
                                                           "#.....#",  //
                                                           "#...F.#",  //
                                                           "#.....#",  //
                                                           "#.D...#",  //
                                                           "#.....#",  //
                                                           "#.S.K.#",  //
                                                           "#.....#",  //
                                                           "#######"}));
  ASSERT_TRUE(moves);
  EXPECT_EQ(*moves, (LevelSolver::Moves{DonutDirection::Up, DonutDirection::Right, DonutDirection::Up}));
}

TEST(LevelSolver, AFinishOnlyAnUprightDonutCouldReachIsUnsolvable) {
  // The finish sits in a one-cell-wide corridor: nothing flat fits around it.
  EXPECT_FALSE(LevelSolver::ShortestSolution(Layout({"#######",  //
                                                     "###F###",  //
                                                     "###.###",  //
                                                     "#.....#",  //
                                                     "#..S..#",  //
                                                     "#.....#",  //
                                                     "#######"})));
}

TEST(LevelSolver, ABonusPlanCollectsEveryDiamond) {
  const LevelLayout level = Layout({"#########",  //
                                    "#D......#",  //
                                    "#.......#",  //
                                    "#...D...#",  //
                                    "#.......#",  //
                                    "#..S...D#",  //
                                    "#.......#",  //
                                    "#D......#",  //
                                    "#########"});
  const auto plan = LevelSolver::CollectAllDiamonds(level);
  ASSERT_TRUE(plan);
  std::vector<Vec2i> lying = level.Diamonds;
  Rest at{level.Spawn, level.SpawnOrientation};
  for (DonutDirection d : *plan) {
    const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
    for (Vec2i cell : move.Swept) lying.erase(std::remove(lying.begin(), lying.end(), cell), lying.end());
    at = {move.Centre, move.Orientation};
  }
  EXPECT_TRUE(lying.empty());
}

TEST(LevelSolver, ADiamondBehindWallsLeavesNoBonusPlan) {
  EXPECT_FALSE(LevelSolver::CollectAllDiamonds(Layout({"#########",  //
                                                       "#.....#D#",  //
                                                       "#.....###",  //
                                                       "#..S....#",  //
                                                       "#.......#",  //
                                                       "#########"})));
}

}  // namespace
