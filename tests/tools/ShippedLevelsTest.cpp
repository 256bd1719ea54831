#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/donut/LevelSolver.h"
#include "game/donut/RoutePlanner.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapAssets.h"
#include "support/DataDir.h"
#include "tools/levels/LevelsTool.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

std::string ToolOutput(const std::vector<std::string>& args, int expectedCode = 0) {
  std::ostringstream out, err;
  EXPECT_EQ(LevelsTool(out, err).Run(args), expectedCode) << err.str();
  return out.str();
}

// Every shipped level: the solver's answer, replayed move by move by `simulate`, leaves the
// donut flat with its hole on the finish.
TEST(ShippedLevels, EverySolutionReplaysOntoTheFinish) {
  const MapAssets shipped = MapAssets::Load(*Testing::Assets());
  for (const Map& map : shipped.Maps.Maps) {
    const std::string solved = ToolOutput({"solve", map.File});
    const std::string moves = solved.substr(solved.find(' ') + 1, solved.size() - solved.find(' ') - 2);
    const std::string replay = ToolOutput({"simulate", map.File, moves});
    const std::string last = replay.substr(replay.rfind('\n', replay.size() - 2) + 1);
    const Engine::Vec2i finish = *LevelLayout(map, shipped.Elements).Finish;
    EXPECT_EQ(last.substr(last.find(' ', 2) + 1),
              std::to_string(finish.x) + " " + std::to_string(finish.y) + " Laying\n")
        << map.File << " " << moves;
  }
}

// The curve a player feels: teaching levels first, rests between the climbs, a long hard end,
// keys on every third level or so; bonus levels quick and generous.
TEST(ShippedLevels, TheSetMeetsItsDesign) {
  const MapAssets shipped = MapAssets::Load(*Testing::Assets());
  ASSERT_GE(shipped.Maps.Maps.size(), 100u);
  ASSERT_GE(shipped.BonusMaps.Maps.size(), 12u);
  const std::size_t count = shipped.Maps.Maps.size();
  int sinceKey = 0, previous = 0, climb = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Map& map = shipped.Maps.Maps[i];
    EXPECT_LE(map.Size.x, 9) << map.File;
    EXPECT_LE(map.Size.y, 15) << map.File;
    const int moves = std::stoi(ToolOutput({"solve", map.File}));
    climb = moves > previous ? climb + 1 : 0;
    previous = moves;
    EXPECT_LE(climb, 8) << map.File << ": a rest or a plateau comes after a few harder levels";
    if (i < 3) {
      EXPECT_LE(moves, 4) << map.File;
    }
    if (i + 20 >= count) {
      EXPECT_GE(moves, 16) << map.File;
    }
    sinceKey = LevelLayout(map, shipped.Elements).Keys.empty() ? sinceKey + 1 : 0;
    if (i >= 6) {
      EXPECT_LE(sinceKey, 3) << map.File << ": keys come about every third level";
    }
  }
  for (const Map& map : shipped.BonusMaps.Maps) {
    const LevelLayout level(map, shipped.Elements);
    EXPECT_FALSE(level.Finish) << map.File;
    EXPECT_GE(level.Diamonds.size(), 8u) << map.File;
    EXPECT_LE(level.Diamonds.size(), 20u) << map.File;
    EXPECT_LE(std::stoi(ToolOutput({"solve", map.File})), 16) << map.File << ": quick to clear";
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2.0;
}

// The hard end is deep, not long: many states, lethal choices and traps beside the way, few
// forced steps, a wide fan of states within the solution's length.
TEST(ShippedLevels, TheLastLevelsAreDeep) {
  const MapAssets shipped = MapAssets::Load(*Testing::Assets());
  const std::size_t count = shipped.Maps.Maps.size();
  std::vector<LevelSolver::Analysis> last;
  for (std::size_t i = count - 30; i < count; ++i)
    last.push_back(LevelSolver::Analyse(LevelLayout(shipped.Maps.Maps[i], shipped.Elements)));
  const auto median = [&](std::size_t from, auto figure) {
    std::vector<double> values;
    for (std::size_t i = from; i < last.size(); ++i) values.push_back(figure(last[i]));
    return Median(values);
  };
  EXPECT_GE(median(0, [](const auto& a) { return a.States; }), 80);
  EXPECT_GE(median(20, [](const auto& a) { return a.States; }), 100) << "the last ten";
  EXPECT_GE(median(0, [](const auto& a) { return a.LethalChoices; }), 3);
  EXPECT_GE(median(0, [](const auto& a) { return a.Traps; }), 2);
  EXPECT_LE(median(0, [](const auto& a) { return 1.0 * a.ForcedSteps / a.Solution->size(); }), 0.25);
  EXPECT_GE(median(0, [](const auto& a) { return a.BranchingFactor; }), 1.12);
}

// What a player who takes the short detours collects: a first key within three levels, every
// key after it, and a first skin's worth of diamonds within about six levels.
TEST(ShippedLevels, KeysAndDiamondsLieOnTheWay) {
  const MapAssets shipped = MapAssets::Load(*Testing::Assets());
  int firstKey = -1, diamonds = 0;
  for (std::size_t i = 0; i < shipped.Maps.Maps.size(); ++i) {
    const LevelLayout level(shipped.Maps.Maps[i], shipped.Elements);
    const auto route = RoutePlanner::Collecting(level);
    ASSERT_TRUE(route) << shipped.Maps.Maps[i].File;
    EXPECT_EQ(RoutePlanner::Swept(level, *route, level.Keys), static_cast<int>(level.Keys.size()))
        << shipped.Maps.Maps[i].File << ": its key lies off the player's way";
    if (firstKey < 0 && !level.Keys.empty()) firstKey = static_cast<int>(i);
    if (i < 6) diamonds += RoutePlanner::Swept(level, *route, level.Diamonds);
  }
  EXPECT_GE(firstKey, 0);
  EXPECT_LE(firstKey, 2);
  EXPECT_GE(diamonds, 80) << "diamonds on the way through the first six levels";
}

}  // namespace
