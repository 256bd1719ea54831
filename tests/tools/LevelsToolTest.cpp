#include <gtest/gtest.h>

#include <sstream>

#include "support/DataDir.h"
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
  const Result r = Tool({"simulate", Sample(), "UDRUL"});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out,
            "U tip 2 4 StandingHorizontal\n"
            "D tip 2 2 Laying\n"
            "R tip 4 2 StandingVertical\n"
            "U roll 4 4 StandingVertical\n"
            "L tip 2 4 Laying\n");
}

TEST(LevelsTool, SolvePrintsTheLengthAndTheSwipes) {
  const Result r = Tool({"solve", Sample()});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "3 URU\n");
}

TEST(LevelsTool, ExitCodesTellUsageErrorsFromFailedChecks) {
  EXPECT_EQ(Tool({}).Code, 2);
  EXPECT_EQ(Tool({"solve"}).Code, 2);
  EXPECT_EQ(Tool({"simulate", Sample(), "UX"}).Code, 2);
  EXPECT_EQ(Tool({"frobnicate"}).Code, 2);
  EXPECT_EQ(Tool({"check", (Testing::DataDir() / "missing.tmj").string()}).Code, 1);
}

}  // namespace
