/*
 * Plays one to fourteen levels with the built program and checks that the interface it dumps
 * agrees with the state it saved. Program() collects a run's output and Dumped() finds the JSON
 * line for one path in it. A second run with --state must follow on the same data folder, since it
 * reads what the first one stored.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempDir.h"

namespace {
// If the pipe cannot be opened the result is empty, which the caller's check for a JSON object
// turns into a failure.
std::string Program(const std::string& arguments) {
  std::string out;
  FILE* pipe = ::popen((std::string("'") + ZEMROLD_BINARY + "' " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  ::pclose(pipe);
  return out;
}

nlohmann::json Dumped(const std::string& out, const std::string& path) {
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end - start);
    start = end == std::string::npos ? out.size() : end + 1;
    if (line.empty() || line.front() != '{') continue;
    // Parsing without exceptions: a broken line becomes a value that is no object and is skipped.
    const auto entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.value("path", "") == path) return entry;
  }
  return {};
}
}  // namespace

// After N autoplayed levels the caption is the one of the level created last (a bonus level
// after every sixth regular one), and the overlay shows the saved wallet.
TEST(UiDump, TheCaptionAndTheDiamondCountFollowPlayForOneToFourteenLevels) {
  for (int n = 1; n <= 14; ++n) {
    Tamber::Testing::TempDir dir;
    const std::string data = " --data-dir '" + dir.Path().string() + "'";
    const std::string out = Program("--headless --autoplay --levels " + std::to_string(n) + " --ui-dump" + data);
    const auto state = nlohmann::json::parse(Program("--state" + data), nullptr, false);
    ASSERT_TRUE(state.is_object()) << n;
    // After 6 levels the seventh is a bonus. After 7, one of them was the bonus, so 6 are regular
    // and the caption reads LEVEL 7; after 14 it reads LEVEL 13.
    const bool bonusNext = (n + 1) % 7 == 0;
    const int regular = n - n / 7;
    EXPECT_EQ(state["LevelNumber"], regular) << n;
    EXPECT_EQ(Dumped(out, "UiCanvas/Ingame/LevelText").value("text", "?"),
              bonusNext ? std::string("DIAMOND\nRUSH!") : "LEVEL " + std::to_string(regular + 1))
        << n;
    EXPECT_EQ(Dumped(out, "UiCanvas/Overlay/DiamondsText").value("text", "?"), std::to_string(state["Diamonds"].template get<int>()))
        << n;
  }
}
