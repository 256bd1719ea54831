// What the skip-for-video offer costs a frame in the real game scene (headless): the skip
// timer running during play, and the sandbox network's video playing over the game, its
// countdown told again once a second (goal: no heap allocation in either; the video frame
// costs no more than a frame of play).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "BenchAssets.h"
#include "engine/ads/SandboxAdNetwork.h"
#include "engine/net/FixedNetworkStatus.h"
#include "game/composition/GameScene.h"
#include "game/level/LevelController.h"
#include "game/level/SkipLevelSystem.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Bench::AllocationCounter;

namespace {

/// The game on a device with a network, at a level that offers the skip, being played.
struct SkippableGame {
  SkippableGame() : dir(MakeDir()), game(Options(dir, online)) {
    game.Start();
    game.Step(FrameStep);
    auto& level = game.SceneContext().Get<LevelController>();
    level.SetLevelNumber(3);
    level.CreateLevel();
    game.Step(FrameStep);
    level.StartLevel();
  }
  ~SkippableGame() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  static std::filesystem::path MakeDir() {
    auto path = std::filesystem::temp_directory_path() / "zemrold-ads-bench";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }
  static GameScene::Options Options(const std::filesystem::path& dir, Engine::FixedNetworkStatus& online) {
    GameScene::Options options{dir, false, BenchAssets()};
    options.Platform.Network = &online;
    // The offer never comes during the timed frames of the first benchmark.
    options.Ads = {.FillDelay = 0.0f, .SkipWait = 1e6f, .Seed = 1};
    return options;
  }
  std::filesystem::path dir;
  Engine::FixedNetworkStatus online{true};
  GameScene game;
};

void FrameWhileTheSkipTimerRuns(benchmark::State& state) {
  SkippableGame g;
  for (int i = 0; i < 60; ++i) g.game.Step(FrameStep);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCounter::Count();
    g.game.Step(FrameStep);
    allocations += AllocationCounter::Count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(FrameWhileTheSkipTimerRuns)->Unit(benchmark::kMicrosecond);

void FrameWhileAVideoPlays(benchmark::State& state) {
  SkippableGame g;
  g.game.Step(FrameStep);  // the ad is delivered
  auto& network = g.game.AppContext().Get<Ads::SandboxAdNetwork>();
  auto& skip = g.game.SceneContext().Get<SkipLevel::SkipLevelSystem>();
  const auto show = [&] {
    // Closed before its reward, so the level goes on and the same ad plays again.
    network.CloseVideo();
    skip.SkipLevelForAd();
  };
  show();
  for (int i = 0; i < 120; ++i) g.game.Step(FrameStep);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (frames % 240 == 0) {
      state.PauseTiming();
      show();
      state.ResumeTiming();
    }
    const std::uint64_t before = AllocationCounter::Count();
    g.game.Step(FrameStep);
    allocations += AllocationCounter::Count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(FrameWhileAVideoPlays)->Unit(benchmark::kMicrosecond);

}  // namespace
