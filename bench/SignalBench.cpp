// A signal fired to ten subscribers: the bus sits on every swipe, contact and wallet change.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/signals/SignalBus.h"

using namespace Tamber::Engine;

namespace {
struct Collected {
  int Amount = 0;
};

void SignalToTenSubscribers(benchmark::State& state) {
  SignalBus bus;
  bus.DeclareSignal<Collected>();
  int total = 0;
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < 10; ++i)
    subscriptions.push_back(bus.Subscribe<Collected>([&total](const Collected& c) { total += c.Amount; }));
  for (auto _ : state) {
    bus.Fire(Collected{1});
    benchmark::DoNotOptimize(total);
  }
  state.counters["ns_per_subscriber"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SignalToTenSubscribers);
}  // namespace
