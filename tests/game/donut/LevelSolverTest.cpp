/*
 * Holds LevelSolver and RoutePlanner against slow, plain searches written out here. Solver and
 * searches meet only in the rules: the helpers step from rest to rest through DonutRules::Move and
 * ask LevelSolver::IsOnFinish for a win, so an error in the solver's own search shows as a
 * disagreement. Random levels come from seeded generators, and hand-drawn maps pin single answers.
 * The searches by depth grow exponentially, hence the length limits around them. Adding, dropping
 * or reordering a random draw changes all later levels of that test, and with them the sample
 * counts checked at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "game/donut/LevelSolver.h"
#include "game/donut/RoutePlanner.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapElementsCatalog.h"
#include "game/rules/DonutRules.h"
#include "support/DataDir.h"
#include "tools/levelgen/MapText.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;

namespace {

// Loaded on first use and kept until the program ends, so the layouts share one catalog and the
// reference stays valid.
const MapElementsCatalog& Elements() {
  static const MapElementsCatalog catalog =
      MapElementsCatalog::Load(Engine::FolderAssetSource(Testing::DataDir()), "elements.json");
  return catalog;
}

// The first string is the top of the map, and Up moves towards it.
LevelLayout Layout(const std::vector<std::string>& rows) { return LevelLayout(MapText::ToMap(rows), Elements()); }

// The state the searches work on. The centre alone would not do: a donut lying flat and one
// standing on the same cell cover different cells and move differently.
struct Rest {
  Vec2i Centre;
  DonutOrientation Orientation;
};

// Plays the whole list without stopping at the finish, so the result is where the last move ends,
// not whether the finish was met on the way.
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
  // Tested before the depth, so a depth of 0 asks whether the starting rest itself wins.
  if (LevelSolver::IsOnFinish(level, at.Centre, at.Orientation)) return true;
  if (depth == 0) return false;
  for (DonutDirection d : AllDonutDirections) {
    const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
    // A refused swipe leaves the donut where it was and only uses up depth, so skipping it loses
    // no win.
    if (move.Kind != DonutMoveKind::Refused && WinsWithin(level, {move.Centre, move.Orientation}, depth - 1))
      return true;
  }
  return false;
}

/// The sequences of exactly `depth` swipes, none refused and none passing the finish, that end on it.
std::uint64_t WinsIn(const LevelLayout& level, Rest at, int depth) {
  // A rest on the finish ends the sequence: it counts as one win when no swipes are left and as
  // none when some are. That keeps out sequences that reach the finish early and wander back to
  // it.
  if (LevelSolver::IsOnFinish(level, at.Centre, at.Orientation)) return depth == 0 ? 1 : 0;
  if (depth == 0) return 0;
  std::uint64_t wins = 0;
  for (DonutDirection d : AllDonutDirections) {
    const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
    if (move.Kind != DonutMoveKind::Refused) wins += WinsIn(level, {move.Centre, move.Orientation}, depth - 1);
  }
  return wins;
}

/// Whether some sequence of at most `depth` swipes covers every cell of `lying` (the cells
/// under the donut at the start count as covered).
bool SweepsAllWithin(const LevelLayout& level, Rest at, std::vector<Vec2i> lying, int depth, bool start = true) {
  // Done for the outermost call only; deeper calls pass false, because what a move covers is taken
  // off through Swept. The centre is removed separately, so it counts as covered whether or not
  // DonutArea lists it.
  if (start) {
    for (Vec2i offset : DonutArea(at.Orientation))
      lying.erase(std::remove(lying.begin(), lying.end(), at.Centre + offset), lying.end());
    lying.erase(std::remove(lying.begin(), lying.end(), at.Centre), lying.end());
  }
  if (lying.empty()) return true;
  // A negative depth stops here as well, so a caller may pass size() − 1 without the recursion
  // running on.
  if (depth <= 0) return false;
  for (DonutDirection d : AllDonutDirections) {
    const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
    if (move.Kind == DonutMoveKind::Refused) continue;
    // Each direction works on its own copy; otherwise cells swept by one branch would be missing
    // from its siblings. std::remove drops every equal cell, so a cell listed twice goes at once.
    std::vector<Vec2i> left = lying;
    for (Vec2i cell : move.Swept) left.erase(std::remove(left.begin(), left.end(), cell), left.end());
    if (SweepsAllWithin(level, {move.Centre, move.Orientation}, left, depth - 1, false)) return true;
  }
  return false;
}

/// Whether the finish can be reached at all from here: a flood over rest states.
bool CanWin(const LevelLayout& level, Rest from) {
  // Donut moves can lead back to earlier rests, so without this set the flood would not end.
  // Orientation is part of the key for the reason given at Rest.
  std::set<std::tuple<int, int, int>> seen;
  std::vector<Rest> todo{from};
  while (!todo.empty()) {
    const Rest at = todo.back();
    todo.pop_back();
    // A rest may be queued several times before it is first visited; the duplicates are dropped
    // here, when taken out, and not when pushed. The order of visits does not matter, as only
    // reachability is asked.
    if (!seen.insert({at.Centre.x, at.Centre.y, static_cast<int>(at.Orientation)}).second) continue;
    if (LevelSolver::IsOnFinish(level, at.Centre, at.Orientation)) return true;
    for (DonutDirection d : AllDonutDirections) {
      const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
      if (move.Kind != DonutMoveKind::Refused) todo.push_back({move.Centre, move.Orientation});
    }
  }
  return false;
}

// Traps counts distinct losing rests, Lethal the steps that offer at least one losing swipe,
// Forced the steps with a single choice. Two swipes from one step into two different losing rests
// add 2 to Traps and 1 to Lethal; one losing rest offered at two steps adds 1 to Traps and 2 to
// Lethal.
struct Depth {
  int Traps = 0, Lethal = 0, Forced = 0;
};

/// Walks a solution and asks at each rest which swipes, other than back to where the donut
/// just was, still leave the finish in reach.
Depth DepthAlong(const LevelLayout& level, const LevelSolver::Moves& solution) {
  Depth depth;
  std::set<std::tuple<int, int, int>> traps;
  std::optional<Rest> before;
  Rest at{level.Spawn, level.SpawnOrientation};
  for (DonutDirection step : solution) {
    int choices = 0;
    bool lethal = false;
    for (DonutDirection d : AllDonutDirections) {
      const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
      if (move.Kind == DonutMoveKind::Refused) continue;
      // Going back is recognised by the resulting rest, not by the opposite direction, since a
      // roll may run a different distance each way. At the first step `before` is empty and
      // nothing is left out.
      if (before && move.Centre == before->Centre && move.Orientation == before->Orientation) continue;
      // Counted before the CanWin test, so losing swipes are choices too: a step with one winning
      // and one losing swipe is lethal but not forced.
      ++choices;
      if (CanWin(level, {move.Centre, move.Orientation})) continue;
      lethal = true;
      traps.insert({move.Centre.x, move.Centre.y, static_cast<int>(move.Orientation)});
    }
    depth.Lethal += lethal;
    depth.Forced += choices == 1;
    // Must be stored before `at` moves on, or the next step would compare against its own rest.
    before = at;
    const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, step);
    at = {move.Centre, move.Orientation};
  }
  depth.Traps = static_cast<int>(traps.size());
  return depth;
}

/// A random walled level of 7 x 9 cells: scattered walls, and a spawn (flat unless `spawn`
/// says 'H' or 'V') and a finish, each with room for a flat donut around it.
LevelLayout RandomLevel(std::mt19937& random, char spawn = 'S') {
  std::vector<std::string> rows(9, std::string(7, '.'));
  // Border cells short-circuit the condition and draw no random number; only the 35 inner cells
  // draw one each, and about one in five becomes a wall.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x)
      if (x == 0 || y == 0 || x == 6 || y == 8 || random() % 5 == 0) rows[y][x] = '#';
  auto clearAround = [&](char letter) {
    // The centre falls in columns 2 to 4 and rows 2 to 6, so the cleared 3 x 3 block stays within
    // columns 1 to 5 and rows 1 to 7 and never opens the border.
    const int cx = 2 + static_cast<int>(random() % 3), cy = 2 + static_cast<int>(random() % 5);
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x) rows[y][x] = '.';
    rows[cy][cx] = letter;
  };
  // The finish goes first, so that only it can be wiped by the second clearing and the spawn
  // always survives. With the finish at column 3, row 3 and the spawn at 4, 4, the block from 3 to
  // 5 erases the F.
  clearAround('F');
  clearAround(spawn);
  // The corner cannot hit the spawn's letter, whose row and column are at least 2.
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
      // Absence of a solution is cross-checked up to six swipes only; a longer win the solver
      // missed would not show here.
      EXPECT_FALSE(WinsWithin(level, {level.Spawn, level.SpawnOrientation}, 6)) << "round " << round;
      continue;
    }
    ++solved;
    const Rest end = Replay(level, *moves);
    EXPECT_TRUE(LevelSolver::IsOnFinish(level, end.Centre, end.Orientation)) << "round " << round;
    // Longer solutions are still replayed above, but proving that nothing shorter wins would take
    // too long for them.
    if (moves->size() <= 7) {
      EXPECT_FALSE(WinsWithin(level, {level.Spawn, level.SpawnOrientation}, static_cast<int>(moves->size()) - 1))
          << "round " << round;
    }
  }
  EXPECT_GT(solved, 40);  // the sample must exercise real solutions
}

TEST(LevelSolver, AnalysisOfRandomLevelsAgreesWithExhaustiveSearch) {
  std::mt19937 random(7);
  int trapped = 0, lethal = 0;
  // The spawn letter cycles through S, H and V with the round, so each starting orientation gets a
  // third of the levels.
  for (int round = 0; round < 600; ++round) {
    // An upright start can roll away first, sometimes where the finish is lost.
    const LevelLayout level = RandomLevel(random, "SHV"[round % 3]);
    const LevelSolver::Analysis analysis = LevelSolver::Analyse(level);
    ASSERT_EQ(analysis.Solution.has_value(), LevelSolver::ShortestSolution(level).has_value()) << "round " << round;
    if (!analysis.Solution) continue;
    const Rest spawn{level.Spawn, level.SpawnOrientation};
    const int length = static_cast<int>(analysis.Solution->size());
    // WinsIn tries whole sequences, so the count is compared for solutions of up to eight swipes.
    if (length <= 8) {
      EXPECT_EQ(analysis.ShortestCount, WinsIn(level, spawn, length)) << "round " << round;
    }
    int firstMoves = 0, winning = 0;
    for (DonutDirection d : AllDonutDirections) {
      const DonutMove move = DonutRules::Move(level, spawn.Centre, spawn.Orientation, d);
      if (move.Kind == DonutMoveKind::Refused) continue;
      ++firstMoves;
      winning += CanWin(level, {move.Centre, move.Orientation});
      // Builds `length` copies of d. If the solution found is exactly that, OneDirection has to be
      // set; the reverse is not asserted here.
      if (LevelSolver::Moves(static_cast<std::size_t>(length), d) == *analysis.Solution) {
        EXPECT_TRUE(analysis.OneDirection) << "round " << round;
      }
    }
    EXPECT_EQ(analysis.FirstMoves, firstMoves) << "round " << round;
    // This part runs a full CanWin flood from each reachable rest, so it is done in one round out
    // of ten.
    if (round % 10 == 0) {
      std::set<std::tuple<int, int, int>> seen;
      int losing = 0;
      std::vector<Rest> todo{spawn};
      while (!todo.empty()) {
        const Rest at = todo.back();
        todo.pop_back();
        if (!seen.insert({at.Centre.x, at.Centre.y, static_cast<int>(at.Orientation)}).second) continue;
        losing += !CanWin(level, at);
        // A rest on the finish is counted among the states but not left again, so rests that can
        // only be reached by playing on past a win stay out of both totals.
        if (LevelSolver::IsOnFinish(level, at.Centre, at.Orientation)) continue;
        for (DonutDirection d : AllDonutDirections) {
          const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
          if (move.Kind != DonutMoveKind::Refused) todo.push_back({move.Centre, move.Orientation});
        }
      }
      EXPECT_EQ(analysis.States, static_cast<int>(seen.size())) << "round " << round;
      EXPECT_EQ(analysis.LosingStates, losing) << "round " << round;
    }
    EXPECT_EQ(analysis.WinningFirstMoves, winning) << "round " << round;
    trapped += winning < firstMoves;
    // The three counts depend on which shortest solution is walked, so the analysis's own one is
    // used and not another of equal length.
    const Depth depth = DepthAlong(level, *analysis.Solution);
    EXPECT_EQ(analysis.Traps, depth.Traps) << "round " << round;
    EXPECT_EQ(analysis.LethalChoices, depth.Lethal) << "round " << round;
    EXPECT_EQ(analysis.ForcedSteps, depth.Forced) << "round " << round;
    lethal += depth.Lethal;
  }
  // Without these two checks the comparisons could all pass on levels where nothing can go wrong.
  EXPECT_GT(trapped, 5) << "the sample must hold first moves that lose";
  EXPECT_GT(lethal, 3) << "the sample must hold lethal choices";
}

// The factor b solves b + b² + … + b^depth = states. For 14 states within depth 3 it is 2, since 2
// + 4 + 8 = 14; for 5 within 5 it is 1. With no states or no depth the expected answer is 0.
TEST(LevelSolver, TheEffectiveBranchingFactorSumsToTheStatesWithinTheDepth) {
  const struct {
    int States, Depth;
    double Factor;
  } cases[] = {{5, 5, 1.0}, {6, 2, 2.0}, {3, 1, 3.0}, {14, 3, 2.0}, {0, 4, 0.0}, {7, 0, 0.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(LevelSolver::EffectiveBranchingFactor(c.States, c.Depth), c.Factor, 1e-9)
        << c.States << " states within " << c.Depth;
}

// Rising and falling each carry the centre two cells, so the first map's four rows are two swipes
// up. In the second the finish also lies two columns to the right: the donut rises, rolls until
// its leading cell meets the wall, and falls over the finish.
TEST(LevelSolver, OneWayWinsAreTold) {
  const struct {
    const char* Case;
    std::vector<std::string> Rows;
    bool OneDirection;
  } cases[] = {{"up twice",
                {"#######", "#.....#", "#..F..#", "#.....#", "#.....#", "#.....#", "#..S..#", "#.....#", "#######"},
                true},
               {"up, roll, up",
                {"#######", "#.....#", "#...F.#", "#.....#", "#.....#", "#.....#", "#.S...#", "#.....#", "#######"},
                false}};
  for (const auto& c : cases) {
    const LevelSolver::Analysis analysis = LevelSolver::Analyse(Layout(c.Rows));
    ASSERT_TRUE(analysis.Solution) << c.Case;
    EXPECT_EQ(analysis.OneDirection, c.OneDirection) << c.Case;
  }
}

// Counting text rows from 0, the donut rises from row 7 to row 5, rolls from column 2 to column 4,
// where its leading cell in column 5 meets the wall, and falls onto row 3. The key at column 4,
// row 7 is not on that way: the shortest solution does not go out for it.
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

// No diamond lies under the donut at the start: the nearest is two rows above its centre, outside
// the 3 x 3 it covers. The replay can therefore go by the swept cells alone.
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
  // One swipe fewer must not be enough, whatever the order in which the diamonds are taken.
  EXPECT_FALSE(
      SweepsAllWithin(level, {level.Spawn, level.SpawnOrientation}, level.Diamonds, static_cast<int>(plan->size()) - 1))
      << "a shorter plan collects them all";
}

TEST(LevelSolver, BonusPlansOfRandomLevelsAreShortest) {
  std::mt19937 random(31);
  int planned = 0;
  for (int round = 0; round < 100; ++round) {
    LevelLayout level = RandomLevel(random);
    level.Diamonds.clear();
    for (int n = 0; n < 4; ++n) {
      const Vec2i cell{1 + static_cast<int>(random() % 5), 1 + static_cast<int>(random() % 7)};
      // Cells on walls are passed over and a cell may be drawn twice, so a level can hold fewer
      // than four distinct diamonds, or none.
      if (!level.HasBlockerAt(cell)) level.Diamonds.push_back(cell);
    }
    // Collecting is then the only goal, as on the hand-drawn bonus map above, which has no finish
    // either.
    level.Finish.reset();
    const auto plan = LevelSolver::CollectAllDiamonds(level);
    const Rest spawn{level.Spawn, level.SpawnOrientation};
    if (!plan) {
      EXPECT_FALSE(SweepsAllWithin(level, spawn, level.Diamonds, 7)) << "round " << round;
      continue;
    }
    ++planned;
    // `planned` has already counted these, so the sample check at the end includes plans that were
    // too long, or empty, to compare.
    if (plan->empty() || plan->size() > 7) continue;
    // Together the two checks fix the length: this many swipes suffice and one fewer does not.
    EXPECT_TRUE(SweepsAllWithin(level, spawn, level.Diamonds, static_cast<int>(plan->size()))) << "round " << round;
    EXPECT_FALSE(SweepsAllWithin(level, spawn, level.Diamonds, static_cast<int>(plan->size()) - 1))
        << "round " << round;
  }
  EXPECT_GT(planned, 20);
}

// The autoplayer's route on a regular level: it wins, takes a key lying on the shortest way
// without a step more, and no detour costs more than what it picks up allows.
TEST(RoutePlanner, RoutesWinAndPayForTheirDetours) {
  std::mt19937 random(41);
  int detoured = 0;
  for (int round = 0; round < 300; ++round) {
    LevelLayout level = RandomLevel(random, "SHV"[round % 3]);
    const auto shortest = LevelSolver::ShortestSolution(level);
    // An empty solution sweeps no cells, and the modulo by swept.size() further down would divide
    // by zero. Such levels only have to agree on whether a route exists.
    if (!shortest || shortest->empty()) {
      EXPECT_EQ(RoutePlanner::Collecting(level).has_value(), shortest.has_value()) << "round " << round;
      continue;
    }
    level.Diamonds.clear();
    std::vector<Vec2i> swept;
    Rest at{level.Spawn, level.SpawnOrientation};
    for (DonutDirection d : *shortest) {
      const DonutMove move = DonutRules::Move(level, at.Centre, at.Orientation, d);
      swept.insert(swept.end(), move.Swept.begin(), move.Swept.end());
      at = {move.Centre, move.Orientation};
    }
    const Vec2i onTheWay = swept[random() % swept.size()];
    // A key under the spawn is left out, so that the one placed here has to be picked up by a
    // swipe.
    if (RoutePlanner::UnderSpawn(level, {onTheWay}) == 0) {
      level.Keys = {onTheWay};
      const auto route = RoutePlanner::Collecting(level);
      ASSERT_TRUE(route) << "round " << round;
      EXPECT_EQ(RoutePlanner::Swept(level, *route, level.Keys), 1) << "round " << round;
      EXPECT_EQ(route->size(), shortest->size()) << "round " << round;
    }
    // The second half is about diamonds alone; a key left lying could lengthen the route for its
    // own sake.
    level.Keys.clear();
    for (int n = 0; n < 5; ++n)
      level.Diamonds.push_back({1 + static_cast<int>(random() % 5), 1 + static_cast<int>(random() % 7)});
    const auto route = RoutePlanner::Collecting(level);
    ASSERT_TRUE(route) << "round " << round;
    const Rest end = Replay(level, *route);
    EXPECT_TRUE(LevelSolver::IsOnFinish(level, end.Centre, end.Orientation)) << "round " << round;
    const int taken = RoutePlanner::Swept(level, *route, level.Diamonds);
    // Each diamond taken may pay for two extra swipes: with a shortest solution of 4 and 3
    // diamonds taken, the route may have up to 10. A route that takes none may not be longer than
    // the shortest.
    EXPECT_LE(route->size(), shortest->size() + 2 * static_cast<std::size_t>(taken)) << "round " << round;
    detoured += route->size() > shortest->size();
  }
  EXPECT_GT(detoured, 10) << "the sample must hold detours";
}

// The diamond in the top right has walls on all sides. The planner has to return nothing at all,
// not a plan for whatever it can reach.
TEST(LevelSolver, ADiamondBehindWallsLeavesNoBonusPlan) {
  EXPECT_FALSE(LevelSolver::CollectAllDiamonds(Layout({"#########",  //
                                                       "#.....#D#",  //
                                                       "#.....###",  //
                                                       "#..S....#",  //
                                                       "#.......#",  //
                                                       "#########"})));
}

}  // namespace
