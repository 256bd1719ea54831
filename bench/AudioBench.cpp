// What sound costs: the mixer filling the device's buffers at 48 kHz while several effects
// play, as a share of one core (the goal is at most 2 %), with the allocations it makes
// (none); and rendering every effect of the game at start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/Mixer.h"
#include "game/audio/SoundBank.h"

using namespace Tamber;

namespace {
constexpr int BufferFrames = 512;  // what the SDL device asks for, about 10.7 ms

void MixerFill(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const Zemrold::SoundBank bank;
  Engine::Mixer mixer;
  std::vector<float> out(BufferFrames);
  const Zemrold::SoundEffect effects[] = {Zemrold::SoundEffect::Roll, Zemrold::SoundEffect::Win,
                                          Zemrold::SoundEffect::ChestOpening, Zemrold::SoundEffect::Confetti};
  auto keepPlaying = [&] {
    // The frame side's work too: a new request whenever a voice has ended.
    for (int v = mixer.ActiveVoices(); v < voices; ++v)
      mixer.Play(v % 4 == 0 ? bank.Roll(12) : bank.Get(effects[v % 4]));
  };
  keepPlaying();
  mixer.Mix(out);
  std::uint64_t allocations = 0;
  std::int64_t buffers = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto allocationsBefore = Bench::AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    keepPlaying();
    mixer.Mix(out);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += Bench::AllocationCounter::Count() - allocationsBefore;
    benchmark::DoNotOptimize(out.data());
    ++buffers;
  }
  const double audioSeconds = static_cast<double>(buffers) * BufferFrames / Engine::SampleRate;
  state.counters["core_pct"] = 100.0 * seconds / audioSeconds;
  state.counters["allocs_per_buffer"] = static_cast<double>(allocations) / static_cast<double>(buffers);
}
BENCHMARK(MixerFill)->Arg(4)->Arg(8)->Arg(16);

void SoundBankRender(benchmark::State& state) {
  for (auto _ : state) {
    Zemrold::SoundBank bank;
    benchmark::DoNotOptimize(&bank);
  }
  state.SetLabel("every effect and variant, at start-up");
}
BENCHMARK(SoundBankRender)->Unit(benchmark::kMillisecond);
}  // namespace
