// What a frame of tweens costs, and that it allocates nothing once warmed up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace Tamber::Engine;
using Tamber::Bench::AllocationCounter;

namespace {
constexpr float FrameStep = 1.0f / 60.0f;

void Frame(Tweens& tweens) {
  Time::BeginFrame(FrameStep);
  tweens.Update();
}

// Runs the timed frames and reports the figures the tween system is held to.
template <class EachFrame>
void MeasureFrames(benchmark::State& state, Tweens& tweens, int running, EachFrame&& eachFrame) {
  for (int i = 0; i < 240; ++i) eachFrame(), Frame(tweens);  // pools and buffers reach their size
  const std::uint64_t allocationsBefore = AllocationCounter::Count();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    eachFrame();
    Frame(tweens);
    benchmark::ClobberMemory();
  }
  const double nanoseconds = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCounter::Count() - allocationsBefore) / frames;
  if (running > 0) state.counters["ns_per_tween"] = nanoseconds / (frames * running);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
}  // namespace

// The steady case: 200 looping tweens of the kinds the board uses most, one quarter each.
static void TweenFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Time::Reset();
  Scene scene;
  Tweens tweens;
  std::vector<float> counters(static_cast<std::size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    Transform& t = scene.CreateObject("tile " + std::to_string(i)).GetTransform();
    const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
    Tween tween;
    switch (i % 4) {
      case 0:
        tween = tweens.MoveTo(t, {1.0f, 0.0f, 2.0f}, duration);
        break;
      case 1:
        tween = tweens.LocalRotateTo(t, Quat::Euler(0, 0, 170), duration);
        break;
      case 2:
        tween = tweens.ScaleTo(t, Vec3(1.3f), duration);
        break;
      default:
        tween = tweens.To(counters[static_cast<std::size_t>(i)], 100.0f, duration);
        break;
    }
    tween.SetLoops(-1, LoopType::Yoyo).SetEase(i % 2 ? Ease::OutQuad : Ease::OutSine);
  }
  MeasureFrames(state, tweens, count, [] {});
  tweens.KillAll();
}
BENCHMARK(TweenFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// The churning case: every frame starts short tweens (hops, a flight along a path, a punch,
// a delayed call) while as many end, so slots, ids and path buffers are reused constantly.
static void TweenChurn(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  Tweens tweens;
  std::vector<Transform*> tiles;
  for (int i = 0; i < 64; ++i) tiles.push_back(&scene.CreateObject("tile").GetTransform());
  const std::vector<Vec3> flight{{1, 1, 0}, {3, 2, 0}, {6, 0, 1}};
  float score = 0.0f;
  int calls = 0, next = 0;
  auto startSome = [&] {
    Transform& tile = *tiles[static_cast<std::size_t>(next++ % 64)];
    tweens.LocalMoveTo(tile, {0, 0, 0.3f}, 0.1f).SetLoops(2, LoopType::Yoyo).SetId("hop");
    tweens.PathTo(tile, flight, 0.2f).SetId("flight");
    tweens.PunchScale(tile, Vec3(0.2f), 0.15f);
    tweens.To(score, score + 1.0f, 0.1f).OnComplete([&calls] { ++calls; });
    tweens.DelayedCall(0.05f, [&calls] { ++calls; });
  };
  MeasureFrames(state, tweens, 0, startSome);
  tweens.KillAll();
}
BENCHMARK(TweenChurn)->Unit(benchmark::kMicrosecond);
