// The level set's costs: proving every shipped map (goal: at most 100 ms for all of them),
// measuring how deep each is, planning the autoplayer's routes (keys and diamonds on the way)
// and loading them all from disk at start-up.
#include <benchmark/benchmark.h>

#include "BenchAssets.h"
#include "game/donut/LevelSolver.h"
#include "game/donut/RoutePlanner.h"
#include "game/map/LevelLayout.h"
#include "game/map/MapAssets.h"

using namespace Tamber::Zemrold;

namespace {

const MapAssets& Shipped() {
  static const MapAssets assets = MapAssets::Load(*BenchAssets());
  return assets;
}

void SolveAllShippedMaps(benchmark::State& state) {
  std::vector<LevelLayout> regular, bonus;
  for (const Map& map : Shipped().Maps.Maps) regular.emplace_back(map, Shipped().Elements);
  for (const Map& map : Shipped().BonusMaps.Maps) bonus.emplace_back(map, Shipped().Elements);
  for (auto _ : state) {
    for (const auto& level : regular) benchmark::DoNotOptimize(LevelSolver::ShortestSolution(level));
    for (const auto& level : bonus) benchmark::DoNotOptimize(LevelSolver::CollectAllDiamonds(level));
  }
  state.counters["maps"] = static_cast<double>(regular.size() + bonus.size());
}
BENCHMARK(SolveAllShippedMaps)->Unit(benchmark::kMillisecond);

/// Runs `measure` over every shipped regular map.
template <typename Measure>
void OverRegularMaps(benchmark::State& state, Measure measure) {
  std::vector<LevelLayout> regular;
  for (const Map& map : Shipped().Maps.Maps) regular.emplace_back(map, Shipped().Elements);
  for (auto _ : state)
    for (const auto& level : regular) benchmark::DoNotOptimize(measure(level));
  state.counters["maps"] = static_cast<double>(regular.size());
}

void AnalyseAllShippedMaps(benchmark::State& state) { OverRegularMaps(state, LevelSolver::Analyse); }
BENCHMARK(AnalyseAllShippedMaps)->Unit(benchmark::kMillisecond);

void PlanAllShippedRoutes(benchmark::State& state) {
  OverRegularMaps(state, [](const LevelLayout& level) { return RoutePlanner::Collecting(level); });
}
BENCHMARK(PlanAllShippedRoutes)->Unit(benchmark::kMillisecond);

void LoadAllShippedMaps(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MapAssets::Load(*BenchAssets()));
}
BENCHMARK(LoadAllShippedMaps)->Unit(benchmark::kMillisecond);

}  // namespace
