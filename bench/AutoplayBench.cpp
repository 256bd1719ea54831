// Headless autoplay: whole levels played through the real input chain, frame by frame at
// 1/60 s, saves included. Throughput over 20 and over 200 levels (goal: at least 20,000 levels
// a minute), and how often a frame's logic runs long (goal: no frame over 0.5 ms in 60 levels).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BenchAssets.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"

using namespace Tamber::Zemrold;

namespace {
constexpr float Step = 1.0f / 60.0f;
constexpr int FrameBudget = 60 * 120;

std::filesystem::path FreshDirectory() {
  const auto dir = std::filesystem::temp_directory_path() / ("zemrold-autoplay-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void AutoplayLevels(benchmark::State& state) {
  const int perRun = static_cast<int>(state.range(0));
  std::filesystem::path dir;
  int levels = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dir = FreshDirectory();
    state.ResumeTiming();
    GameScene game({dir, false, BenchAssets()});
    game.Start();
    Autoplayer player(Autoplayer::Of(game));
    for (int i = 0; i < perRun; ++i) {
      const Autoplayer::LevelResult result = player.PlayLevel(Step, FrameBudget);
      if (!result.Won) state.SkipWithError("a level was not won");
      frames += result.Frames;
      player.NextLevel();
      ++levels;
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["levels_per_minute"] = benchmark::Counter(levels * 60.0, benchmark::Counter::kIsRate);
  state.counters["frames"] = frames;
}
BENCHMARK(AutoplayLevels)->ArgName("levels")->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each frame timed from the end of the one before it: the autoplayer's swipe and the whole
// step. A level's first frame also carries the solver's planning, so it is left out.
void AutoplayLongFrames(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int Levels = 60;
  constexpr double LongMs = 0.5;
  std::filesystem::path dir;
  int longFrames = 0, frames = 0;
  double longestMs = 0;
  for (auto _ : state) {
    dir = FreshDirectory();
    GameScene game({dir, false, BenchAssets()});
    game.Start();
    Autoplayer player(Autoplayer::Of(game));
    for (int i = 0; i < Levels; ++i) {
      bool first = true;
      Clock::time_point last;
      player.PlayLevel(Step, FrameBudget, [&] {
        const Clock::time_point now = Clock::now();
        if (!first) {
          const double ms = std::chrono::duration<double, std::milli>(now - last).count();
          longFrames += ms > LongMs ? 1 : 0;
          longestMs = std::max(longestMs, ms);
          ++frames;
        }
        first = false;
        last = Clock::now();
        return true;
      });
      player.NextLevel();
    }
  }
  std::filesystem::remove_all(dir);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["frames_over_half_ms"] = longFrames / runs;
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["frames"] = frames / runs;
}
BENCHMARK(AutoplayLongFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
