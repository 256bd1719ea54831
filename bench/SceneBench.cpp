// What a headless frame costs as a scene fills with objects that do nothing per frame
// (floor tiles, models, pooled items waiting inactive): the frame steps walk only what
// takes part, so the cost must stay flat from a hundred such objects to a hundred thousand.
#include <benchmark/benchmark.h>

#include "engine/app/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace Tamber::Engine;

namespace {
class Idle : public Component {};

/// Counts its frames: the one object that does something each frame.
class Ticker : public Component {
 public:
  int Frames = 0;

 protected:
  void Update() override { ++Frames; }
};

void FrameAmongIdleObjects(benchmark::State& state) {
  Scene scene;
  Tweens tweens;
  Input input;
  FrameLoop loop(scene, tweens, input);
  const auto idle = static_cast<int>(state.range(0));
  for (int i = 0; i < idle; ++i) {
    GameObject& object = scene.CreateObject("idle");
    object.AddComponent<Idle>();
    if (i % 4 == 0) object.SetActive(false);  // a pool's waiting members
  }
  Ticker& ticker = scene.CreateObject("ticker").AddComponent<Ticker>();
  for (int i = 0; i < 3; ++i) loop.Step(1.0f / 60.0f);
  for (auto _ : state) loop.Step(1.0f / 60.0f);
  benchmark::DoNotOptimize(ticker.Frames);
  state.counters["idle_objects"] = idle;
}
BENCHMARK(FrameAmongIdleObjects)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
}  // namespace
