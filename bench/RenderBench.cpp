// What drawing one frame of a level costs at the game's window size under Mesa's software
// renderer, and that drawing allocates nothing once the meshes are on the GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "game/look/LookLibrary.h"
#include "game/look/SampleStage.h"
#include "platform/GlRenderer.h"
#include "platform/SdlWindow.h"

using namespace Tamber;

namespace {
void RenderFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Platform::SdlWindow window({width, height, false, true, false, static_cast<int>(state.range(2))});
  Platform::GlRenderer renderer(window);
  Engine::Scene scene;
  Zemrold::LookLibrary look;
  Zemrold::SampleStage::Build(scene, look);
  for (int i = 0; i < 5; ++i) renderer.Render(scene), renderer.Finish();
  const std::uint64_t allocationsBefore = Bench::AllocationCounter::Count();
  for (auto _ : state) {
    renderer.Render(scene);
    renderer.Finish();  // count the GPU's work, not just the commands' submission
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCounter::Count() - allocationsBefore) / frames;
  state.counters["msaa_samples"] = window.Samples();
}
BENCHMARK(RenderFrame)->ArgNames({"w", "h", "msaa"})->Args({540, 960, 4})->Args({540, 960, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
