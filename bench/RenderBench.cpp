// What drawing one frame of a level costs at the game's window size under Mesa's software
// renderer, and that drawing allocates nothing once the meshes are on the GPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "AllocationCounter.h"
#include "BenchAssets.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/GroupPicture.h"
#include "engine/ui/text/UiFont.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiPopup.h"
#include "game/level/FinishEffectSystem.h"
#include "game/look/LookLibrary.h"
#include "game/ui/UiShop.h"
#include "platform/FontBaker.h"
#include "platform/GlRenderer.h"
#include "platform/SdlWindow.h"
#include "support/SampleStage.h"

using namespace Tamber;

namespace {
/// Turns the sun's strength a hair every other frame, which no eye sees but which keeps the
/// renderer from copying a board that stands still: every frame draws it, as in play.
void Stir(Engine::Scene& scene, std::int64_t frame) {
  Engine::Light* sun = scene.Registry<Engine::Light>().First([](const Engine::Light&) { return true; });
  if (sun) sun->SetIntensity(sun->Intensity() + (frame % 2 == 0 ? 1e-4f : -1e-4f));
}

void RenderFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Platform::SdlWindow window({width, height, false, true, false, static_cast<int>(state.range(2))});
  Platform::GlRenderer renderer(window);
  Engine::Scene scene;
  Zemrold::LookLibrary look;
  Testing::SampleStage::Build(scene, look);
  Engine::DrawList list;
  auto draw = [&] {
    Engine::DrawListBuilder::Build(scene, list);
    renderer.Render(list);
  };
  for (int i = 0; i < 5; ++i) draw(), renderer.Finish();
  const std::uint64_t allocationsBefore = Bench::AllocationCounter::Count();
  std::int64_t frame = 0;
  for (auto _ : state) {
    Stir(scene, ++frame);
    draw();
    renderer.Finish();  // count the GPU's work, not just the commands' submission
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCounter::Count() - allocationsBefore) / frames;
  state.counters["msaa_samples"] = window.Samples();
}
/// The game's options over `data` with the UI font baked, so that the interface's text is drawn.
Zemrold::GameScene::Options WithFont(const std::filesystem::path& data) {
  Zemrold::GameScene::Options options{data, false, BenchAssets()};
  options.Font = Engine::UiFont::From(Platform::FontBaker::Bake(Engine::FolderAssetSource(ZEMROLD_BUILD_ASSETS_DIR),
                                                                Platform::FontBaker::DefaultFontPath));
  return options;
}

/// The draw calls of the last frame drawn, by pass: what a frame pays per draw on a software renderer.
void CountDraws(benchmark::State& state, const Platform::GlRenderer& renderer) {
  state.counters["surface_draws"] = renderer.SurfaceDrawCalls();
  state.counters["shadow_draws"] = renderer.ShadowDrawCalls();
  state.counters["canvas_draws"] = renderer.CanvasDrawCalls();
}

/// The real game on its first level in the game's window (the samples it would take on this
/// renderer), with its font, over a data folder of its own that goes with it.
struct BenchGame {
  struct DataFolder {
    explicit DataFolder(const char* name) : Path(std::filesystem::temp_directory_path() / name) {
      std::filesystem::remove_all(Path);
      std::filesystem::create_directories(Path);
    }
    ~DataFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
  };

  explicit BenchGame(const char* name, bool launchGate = false) : data(name), game(Options(launchGate)) {
    game.Loop().SetRenderer(&renderer);
    game.Start();
  }
  /// Steps `count` frames, each waiting for the GPU, so that no backlog of drawing lands in
  /// the first timed one.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.Step(1.0f / 60.0f), renderer.Finish();
  }

  DataFolder data;
  Platform::SdlWindow window{{540, 960, false, true, false, Platform::AutoSamples}};
  Platform::GlRenderer renderer{window};
  Zemrold::GameScene game;

 private:
  Zemrold::GameScene::Options Options(bool launchGate) const {
    Zemrold::GameScene::Options options = WithFont(data.Path);
    options.LaunchGate = launchGate;
    return options;
  }
};

// A whole frame of the real game on its first level, drawn with the interface's text and
// presented (to the display's server when there is one, as the player's frames are): what
// the player's 60 fps rest on. `still:0` draws the board every frame, as while it moves;
// `still:1` leaves it standing, as under a panel, where it is drawn once and then copied;
// `merged:0` draws the board piece by piece, as before its static pieces were merged.
void GameFrame(benchmark::State& state) {
  UseOffscreenWithoutDisplay();
  BenchGame bench("zemrold-bench-frame");
  Zemrold::GameScene& game = bench.game;
  bench.Frames(1);
  if (state.range(1) == 0) game.Scene().Find("Frame")->GetComponent<Engine::StaticBatch>()->SetSources({});
  bench.Frames(29);
  const bool still = state.range(0) != 0;
  const std::uint64_t allocationsBefore = Bench::AllocationCounter::Count();
  std::int64_t frame = 0;
  for (auto _ : state) {
    if (!still) Stir(game.Scene(), ++frame);
    bench.Frames(1);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCounter::Count() - allocationsBefore) /
                                       static_cast<double>(state.iterations());
  state.counters["msaa_samples"] = bench.window.Samples();
  CountDraws(state, bench.renderer);
}
// A frame of the first level while the finish wave rolls over its floor, started again
// every second: each tile it reaches hops and takes the wave's colour, so the board is never
// still and its moving tiles draw on their own.
void GameFrameInAFinishWave(benchmark::State& state) {
  UseOffscreenWithoutDisplay();
  BenchGame bench("zemrold-bench-wave");
  auto& wave = bench.game.SceneContext().Get<Zemrold::FinishEffectSystem>();
  bench.Frames(30);
  std::int64_t frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) wave.DoFinishEffect();
    bench.Frames(1);
  }
  CountDraws(state, bench.renderer);
}
BENCHMARK(GameFrameInAFinishWave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A second of frames: the software renderer compiles its shader variants during the first ones.
BENCHMARK(GameFrame)
    ->ArgNames({"still", "merged"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// Opening the skins shop in the real game, drawn with its font: the slowest frame of the
// half-second fade-in (every page, tile and marker was built at start-up).
void OpenShop(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  BenchGame bench("zemrold-bench-shop");
  Zemrold::GameScene& game = bench.game;
  bench.Frames(30);
  auto& shop = game.SceneContext().Get<Zemrold::UiShopScreen>();
  double slowest = 0.0, first = 0.0;
  bool opened = false;
  for (auto _ : state) {
    shop.Show(false);
    for (int frame = 0; frame < 30; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      bench.Frames(1);
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (!opened) first = slowest, slowest = 0.0, opened = true;
    state.PauseTiming();
    shop.Hide(true);
    bench.Frames(5);
    state.ResumeTiming();
  }
  // The first opening also draws every skin's icon once; later openings only show them.
  shop.Show(false);
  for (int frame = 0; frame < 30; ++frame) game.Step(1.0f / 60.0f);
  CountDraws(state, bench.renderer);
  state.counters["first_opening_slowest_ms"] = first;
  state.counters["later_openings_slowest_ms"] = slowest;
}
BENCHMARK(OpenShop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A frame of the consent gate over the first level once a popup has faded in and stands:
// the consent popup (0) or the privacy policy's page of text (1), drawn from a picture of
// its own or quad by quad (the shipped screens take no picture).
void GatePopupFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  BenchGame bench("zemrold-bench-gate", true);
  auto& gate = bench.game.SceneContext().Get<LaunchGate::UiLaunchGateController>();
  for (LaunchGate::UiPopup* popup : {&gate.MainPopup(), &gate.PrivacyPopup(), &gate.TermsPopup()}) {
    auto* picture = popup->Owner().GetComponent<Engine::GroupPicture>();
    if (!picture) picture = &popup->Owner().AddComponent<Engine::GroupPicture>();
    picture->SetEnabled(state.range(0) != 0);
  }
  Engine::Canvases::Of(bench.game.Scene()).MarkChanged();  // the canvas takes the pictures in
  bench.Frames(60);
  if (state.range(1) != 0) gate.OpenPrivacyPolicy();
  bench.Frames(60);
  for (auto _ : state) bench.Frames(1);
  CountDraws(state, bench.renderer);
}
BENCHMARK(GatePopupFrame)
    ->ArgNames({"picture", "text"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

BENCHMARK(RenderFrame)
    ->ArgNames({"w", "h", "msaa"})
    ->Args({540, 960, 4})
    ->Args({540, 960, 0})
    ->Args({540, 960, Platform::AutoSamples})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
}  // namespace
