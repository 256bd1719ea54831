// Headless autoplay throughput: whole levels played through the real input chain, frame by
// frame at 1/60 s, saves included (goal: at least 1,000 levels a minute).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "BenchAssets.h"
#include "game/autoplay/Autoplayer.h"
#include "game/composition/GameScene.h"

using namespace Tamber::Zemrold;

namespace {
void AutoplayFirstTwentyLevels(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("zemrold-autoplay-bench-" + std::to_string(::getpid()));
  int levels = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    state.ResumeTiming();
    GameScene game({dir, false, BenchAssets()});
    game.Start();
    Autoplayer player(Autoplayer::Of(game));
    for (int i = 0; i < 20; ++i) {
      const Autoplayer::LevelResult result = player.PlayLevel(1.0f / 60.0f, 60 * 120);
      if (!result.Won) state.SkipWithError("a level was not won");
      frames += result.Frames;
      player.NextLevel();
      ++levels;
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["levels_per_minute"] = benchmark::Counter(levels * 60.0, benchmark::Counter::kIsRate);
  // Per frame, saves included; the CPU time column over this gives the frame's own cost.
  state.counters["frames"] = frames;
}
BENCHMARK(AutoplayFirstTwentyLevels)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
