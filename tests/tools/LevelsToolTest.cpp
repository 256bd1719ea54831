/*
 * Runs the level tool in process with the arguments a user would type and checks its exit status
 * and printed text. Tool() is the way in for the tests: it collects both streams and the status in
 * a Result. Maps come from a sample in the data directory, a table of broken maps, or sketches
 * drawn as rows of characters. CheckSketches turns the sketches into map files in a temporary
 * directory and passes them to `check`. The plan test needs catalogues alone, so it writes no
 * maps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/DataDir.h"
#include "support/HostileMaps.h"
#include "support/TempDir.h"
#include "tools/levelgen/MapText.h"
#include "tools/levelgen/TiledMapWriter.h"
#include "tools/levels/LevelsTool.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

struct Result {
  int Code;
  std::string Out, Err;
};

Result Tool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = LevelsTool(out, err).Run(args);
  return {code, out.str(), err.str()};
}

std::string Sample() { return (Testing::DataDir() / "tiled" / "sample-external.tmj").string(); }

TEST(LevelsTool, SimulatePrintsEachMoveWithItsOutcome) {
  // D undoes the first U, from 2 4 back to 2 2 Laying. The second U starts from StandingVertical,
  // so it rolls and keeps its pose where the others tip into a new one.
  const Result r = Tool({"simulate", Sample(), "UDRUL"});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out,
            "U tip 2 4 StandingHorizontal\n"
            "D tip 2 2 Laying\n"
            "R tip 4 2 StandingVertical\n"
            "U roll 4 4 StandingVertical\n"
            "L tip 2 4 Laying\n");
}

TEST(LevelsTool, AHostileMapIsOneLineAndExitStatusTwo) {
  for (const Testing::HostileMap& c : Testing::HostileMaps()) {
    // A new directory for each case, so no file of an earlier case can stand in for one this case
    // leaves out.
    Testing::TempDir dir;
    for (const auto& [name, text] : c.Files) dir.Write(name, text);
    const std::string map = (dir / "m.tmj").string();
    for (const char* command : {"solve", "simulate"}) {
      // The std::string makes this compare text, not pointers. `simulate` also needs a swipe, or
      // it would fail on usage before reaching the map.
      const Result r = Tool(command == std::string("solve") ? std::vector<std::string>{command, map}
                                                            : std::vector<std::string>{command, map, "U"});
      EXPECT_EQ(r.Code, 2) << c.Case << " " << command;
      // rfind from position 0 can match only at the start, so the message must begin with the
      // path. That path is c.File, which may be a file other than m.tmj.
      EXPECT_EQ(r.Err.rfind((dir / c.File).string() + ": ", 0), 0u) << c.Case << ": " << r.Err;
      EXPECT_NE(r.Err.find(c.Expected), std::string::npos) << c.Case << ": " << r.Err;
      EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Case << ": " << r.Err;
    }
    // `check` reports a bad map as a finding: status 1 and an ERROR in its normal output, where
    // the other commands give 2 and use the error stream.
    const Result check = Tool({"check", map});
    EXPECT_EQ(check.Code, 1) << c.Case;
    EXPECT_NE(check.Out.find(std::string("ERROR ") + (dir / c.File).string()), std::string::npos) << check.Out;
  }
}

TEST(LevelsTool, SolvePrintsTheLengthAndTheSwipes) {
  const Result r = Tool({"solve", Sample()});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "3 URU\n");
}

// Status 2 means the command line itself was refused; 1 means `check` ran and a map failed, which
// includes a map file that doesn't exist.
TEST(LevelsTool, ExitCodesTellUsageErrorsFromFailedChecks) {
  EXPECT_EQ(Tool({}).Code, 2);
  EXPECT_EQ(Tool({"solve"}).Code, 2);
  EXPECT_EQ(Tool({"simulate", Sample(), "UX"}).Code, 2);
  EXPECT_EQ(Tool({"frobnicate"}).Code, 2);
  EXPECT_EQ(Tool({"check", (Testing::DataDir() / "missing.tmj").string()}).Code, 1);
}

using Sketch = std::vector<std::string>;

// The base the other sketches are made from: S is the spawn, F the finish. The empty comment keeps
// a formatter from joining the rows.
const Sketch Open{"#########",  //
                  "#.......#",  //
                  "#.....F.#",  //
                  "#.......#",  //
                  "#.......#",  //
                  "#.......#",  //
                  "#..S....#",  //
                  "#.......#",  //
                  "#########"};

Sketch Mirrored(Sketch rows) {
  for (auto& row : rows) std::reverse(row.begin(), row.end());
  return rows;
}

// Turns clockwise: row r, column c moves to row c, column rows - 1 - r. In Open the S at row 6,
// column 3 lands at row 3, column 2. Needs at least one row, and none longer than the first.
Sketch QuarterTurned(const Sketch& rows) {
  Sketch turned(rows[0].size(), std::string(rows.size(), ' '));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) turned[c][rows.size() - 1 - r] = rows[r][c];
  return turned;
}

// Changes its own copy, so calls can be nested and Open stays as it is. The indices are not
// checked.
Sketch With(Sketch rows, std::size_t row, std::size_t column, char glyph) {
  rows[row][column] = glyph;
  return rows;
}

/// Checks the sketches as map files a.tmj, b.tmj, ... in that order.
Result CheckSketches(const std::vector<Sketch>& sketches) {
  Testing::TempDir dir;
  const TiledMapWriter::Tileset tiles{{"Wall", "Floor", "Diamond", "Key", "Finish", "Spawn"}, ""};
  std::vector<std::string> args{"check"};
  for (std::size_t i = 0; i < sketches.size(); ++i) {
    // Single letters name the files, so a set can hold up to 26 sketches.
    const std::string name = std::string(1, static_cast<char>('a' + i)) + ".tmj";
    TiledMapWriter::Write(MapText::ToMap(sketches[i], name), tiles, dir / name);
    args.push_back((dir / name).string());
  }
  // The tool runs before dir is destroyed, and the Result owns its text, so it outlives the files.
  return Tool(args);
}

TEST(LevelsTool, CheckPrintsWhatEachMapTakesToWin) {
  const Result r = CheckSketches({Open});
  EXPECT_EQ(r.Code, 0) << r.Out;
  // 9x9, no items; then moves, shortest wins, states explored, states that lose, traps,
  // lethal choices, forced steps, b* and the first moves that still win.
  EXPECT_NE(r.Out.find("a.tmj           9x9    0        0    3     1         15     0     0     0      0      1.88  "
                       "3/3 100%\n"),
            std::string::npos)
      << r.Out;
}

TEST(LevelsTool, CheckRefusesOneWayWinsAndRepeatedShapes) {
  const struct {
    const char* Case;
    std::vector<Sketch> Maps;
    const char* Error;  ///< expected on the last map's row; none for a set that passes
  } cases[] = {
      {"a win by swiping up only", {With(With(Open, 2, 6, '.'), 2, 3, 'F')}, "a shortest solution swipes one way only"},
      {"mirrored", {Open, Mirrored(Open)}, "the same shape as a.tmj, turned or mirrored"},
      {"turned a quarter", {Open, QuarterTurned(Open)}, "the same shape as a.tmj, turned or mirrored"},
      {"turned a half", {Open, QuarterTurned(QuarterTurned(Open))}, "the same shape as a.tmj, turned or mirrored"},
      {"only the diamonds differ", {Open, With(Open, 1, 1, 'D')}, "the same shape as a.tmj, turned or mirrored"},
      {"the spawn elsewhere", {Open, With(With(Open, 6, 3, '.'), 6, 4, 'S')}, nullptr},
      {"one more wall", {Open, With(Open, 1, 1, '#')}, nullptr},
  };
  for (const auto& c : cases) {
    const Result r = CheckSketches(c.Maps);
    // Starts the search before the final newline: in "a\nb\n" it looks back from index 2, finds
    // the break at 1 and keeps "b\n". With a single row rfind gives npos, and adding 1 wraps to 0,
    // the whole text.
    const std::string lastRow = r.Out.substr(r.Out.rfind('\n', r.Out.size() - 2) + 1);
    if (c.Error) {
      EXPECT_EQ(r.Code, 1) << c.Case << "\n" << r.Out;
      EXPECT_NE(lastRow.find(std::string("ERROR ") + c.Error), std::string::npos) << c.Case << "\n" << r.Out;
    } else {
      EXPECT_EQ(r.Code, 0) << c.Case << "\n" << r.Out;
    }
  }
}

}  // namespace

// Twelve regular maps play in order as levels 0 to 11; from level 12 on they come back turned.
// Bonus maps don't repeat, and asking past their end is still status 0.
TEST(LevelsTool, PlanNamesTheMapALevelPlaysAndItsTurn) {
  Testing::TempDir assets;
  std::string regular;
  for (int i = 0; i < 12; ++i) regular += std::string(i ? "," : "") + "\"r" + std::to_string(i) + ".tmj\"";
  assets.Write("maps/regular.json", "{\"maps\":[" + regular + "]}");
  assets.Write("maps/bonus.json", R"({"maps":["b0.tmj","b1.tmj"]})");
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"plan", "0"}, "level 0: maps/r0.tmj as authored\n"},
      {{"plan", "11"}, "level 11: maps/r11.tmj as authored\n"},
      {{"plan", "12"}, "level 12: maps/r5.tmj turned\n"},
      {{"plan", "19"}, "level 19: maps/r6.tmj turned\n"},
      {{"plan", "--bonus", "1"}, "bonus level 1: maps/b1.tmj as authored\n"},
      {{"plan", "--bonus", "2"}, "bonus level 2: no map (the bonus catalogue lists 2)\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--assets", assets.Path().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = Tool(args);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out) << c.args.back();
  }
  // The whole argument must be a number from 0 up, so "3x" is refused despite its leading digit.
  for (const char* bad : {"-1", "x", "3x", ""})
    EXPECT_EQ(Tool({"--assets", assets.Path().string(), "plan", bad}).Code, 2) << bad;
}
