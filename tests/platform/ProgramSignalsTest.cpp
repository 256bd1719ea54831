#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/RunningProgram.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using Tamber::Testing::RunningProgram;
using Tamber::Testing::TempDir;

struct QuitBySignal {
  const char* Name;
  std::vector<std::string> Arguments;
  bool Window;
  bool Autoplay;
  int Signal;
};

class ProgramSignals : public testing::TestWithParam<QuitBySignal> {};

TEST_P(ProgramSignals, EndEveryRunWithinASecondWithTheSaveAndTheAnalyticsQueueOnDisk) {
  const QuitBySignal& row = GetParam();
  TempDir out, data;
  std::vector<std::string> arguments = row.Arguments;
  arguments.insert(arguments.end(), {"--data-dir", data.Path().string()});
  std::vector<std::string> environment{"ZEMROLD_ANALYTICS_ENDPOINT="};
  if (row.Window) environment.push_back("SDL_VIDEODRIVER=offscreen");
  RunningProgram run({arguments, environment, out.Path()});
  ASSERT_TRUE(run.Started());

  // Signalled in the middle of play: autoplay once a level is saved, other runs once the
  // game has written its save for the first time.
  const std::regex played(R"(\\"LevelNumber\\":[1-9])");
  const auto ready = [&] {
    const auto save = data.Read("GameSave.save");
    return save && (!row.Autoplay || std::regex_search(*save, played));
  };
  for (int i = 0; i < 3000 && !ready() && !run.WaitFor(0ms); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(ready()) << run.Errors();
  std::this_thread::sleep_for(200ms);
  run.Signal(row.Signal);
  const auto status = run.WaitFor(1s);
  ASSERT_TRUE(status) << "still running a second after the signal";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + row.Signal) << *status << run.Errors();
  if (!row.Autoplay) return;

  // What the run says it played is what its save and its queue hold.
  std::smatch summary;
  const std::string printed = run.Output();
  ASSERT_TRUE(std::regex_search(printed, summary, std::regex(R"(played (\d+) of \d+ levels \((\d+) bonus)")))
      << printed;
  const int won = std::stoi(summary[1]), bonus = std::stoi(summary[2]);
  const auto save = data.Read("GameSave.save");
  ASSERT_TRUE(save);
  EXPECT_NE(save->find("\\\"LevelNumber\\\":" + std::to_string(won - bonus) + ","), std::string::npos) << *save;
  const auto queue = data.Read("analytics/events.jsonl");
  ASSERT_TRUE(queue);
  EXPECT_EQ(std::count(queue->begin(), queue->end(), '\n'), won) << "one event per completed level";
}

// Window autoplay in a small window and unpaced: the same play, drawn in less time and
// without waiting for 60 Hz slots, so the signal comes sooner.
const std::vector<std::string> WindowAutoplay{"--autoplay", "--unpaced", "--window", "270x480",
                                              "--mute",     "--levels",  "100000"};

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramSignals,
    testing::Values(
        QuitBySignal{"HeadlessAutoplay", {"--headless", "--autoplay", "--levels", "100000"}, false, true, SIGTERM},
        QuitBySignal{"WindowAutoplay", WindowAutoplay, true, true, SIGTERM},
        QuitBySignal{"WindowAutoplayInterrupted", WindowAutoplay, true, true, SIGINT},
        QuitBySignal{"Headless", {"--headless", "--frames", "100000000"}, false, false, SIGINT},
        QuitBySignal{"Window", {"--mute"}, true, false, SIGTERM}),
    [](const testing::TestParamInfo<QuitBySignal>& info) { return std::string(info.param.Name); });
