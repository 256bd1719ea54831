#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RunningProgram.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace std::chrono_literals;
using Tamber::Testing::RunningProgram;

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
}  // namespace

// A save left by a run under sudo (0600, root's) is another user's file to a player: the
// game neither plays from level 1 over it nor sets it aside, it says so and stops.
TEST(ProgramDataFolder, ASaveThePlayerMayNotOpenStopsEveryRunWithOneLineAndTouchesNothing) {
  Tamber::Testing::TempDir out, data;
  const std::string save = R"({"Keys":["level"],"Values":["{\"LevelNumber\":7,\"Session\":3}"]})";
  data.Write("GameSave.save", save);
  // As root the program runs as nobody, for whom root's 0600 file is closed; as a player
  // the file is simply closed to its owner.
  ::chmod(data.Path().c_str(), 0777);
  ::chmod((data / "GameSave.save").c_str(), ::geteuid() == 0 ? 0600 : 0000);
  for (const char* mode : {"--headless", "--state"}) {
    RunningProgram run({{mode, "--frames", "2", "--data-dir", data.Path().string()}, {}, out.Path(), true});
    const auto status = run.WaitFor(20s);
    ASSERT_TRUE(status) << mode;
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << mode;
    const std::vector<std::string> lines = Lines(run.Errors());
    ASSERT_EQ(lines.size(), 1u) << mode << ": " << run.Errors();
    EXPECT_NE(lines[0].find((data / "GameSave.save").string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Permission denied"), std::string::npos) << lines[0];
    EXPECT_EQ(data.Names(), std::vector<std::string>{"GameSave.save"}) << mode;
  }
  ::chmod((data / "GameSave.save").c_str(), 0600);
  EXPECT_EQ(data.Read("GameSave.save"), save);
}

TEST(ProgramDataFolder, StateOfAFolderThatCannotHoldASaveIsAnError) {
  Tamber::Testing::TempDir out;
  RunningProgram run({{"--state", "--data-dir", "/proc"}, {}, out.Path()});
  const auto status = run.WaitFor(20s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
  EXPECT_EQ(run.Output(), "") << "no defaults printed as if they were progress";
  const std::vector<std::string> lines = Lines(run.Errors());
  ASSERT_EQ(lines.size(), 1u) << run.Errors();
  EXPECT_NE(lines[0].find("\"/proc\""), std::string::npos) << lines[0];
}
