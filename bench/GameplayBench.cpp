// What play costs in the real game scene (headless): rebuilding the largest shipped level
// from warm pools (goal: at most 50 us for a 9 x 15 map, no new pooled element), and one
// frame during a roll on it, with every tick, tween and contact (goal: at most 100 us
// median, no heap allocation in the frames between a move's start and its end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "AllocationCounter.h"
#include "BenchAssets.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutMoveService.h"
#include "game/level/BoardBatching.h"
#include "game/level/LevelDonutSpawner.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapController.h"
#include "game/map/MapGenerator.h"
#include "game/rules/DonutRules.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Bench::AllocationCounter;

namespace {

/// A started game scene over a throw-away data directory.
struct Game {
  Game() : dir(MakeDir()), game({dir, false, BenchAssets()}) {
    game.Start();
    game.Step(FrameStep);
  }
  ~Game() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  static std::filesystem::path MakeDir() {
    auto path = std::filesystem::temp_directory_path() / "zemrold-gameplay-bench";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }
  template <class T>
  T& Get() {
    return game.SceneContext().Get<T>();
  }
  std::filesystem::path dir;
  GameScene game;
};

const Map& LargestMap(const GameScene& game) {
  const auto& maps = game.Maps().Maps.Maps;
  return *std::max_element(maps.begin(), maps.end(),
                           [](const Map& a, const Map& b) { return a.Size.x * a.Size.y < b.Size.x * b.Size.y; });
}

std::size_t PooledTotal(Game& g) {
  return g.Get<Wall::Pool>().NumTotal() + g.Get<Floor::Pool>().NumTotal() + g.Get<Diamond::Pool>().NumTotal() +
         g.Get<Key::Pool>().NumTotal();
}

void RebuildLargestMap(benchmark::State& state) {
  Game g;
  const Map& map = LargestMap(g.game);
  auto& generator = g.Get<MapGenerator>();
  generator.GenerateMap(map.Elements, map.Size);
  const std::size_t afterFirst = PooledTotal(g);
  generator.GenerateMap(map.Elements, map.Size);
  state.counters["new_pooled_on_second_build"] = static_cast<double>(PooledTotal(g) - afterFirst);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCounter::Count();
    generator.GenerateMap(map.Elements, map.Size);
    allocations += AllocationCounter::Count() - before;
    state.PauseTiming();
    g.game.Scene().FreeDestroyed();  // the old finish and spawn, as the frame would
    state.ResumeTiming();
  }
  state.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["new_pooled_in_loop"] = static_cast<double>(PooledTotal(g) - afterFirst);
  state.counters["elements"] = static_cast<double>(map.Elements.size());
  state.SetLabel(std::to_string(map.Size.x) + " x " + std::to_string(map.Size.y));
}
BENCHMARK(RebuildLargestMap)->Unit(benchmark::kMicrosecond);

// Merging the largest level's floors, walls and frame into the board's few meshes, as a
// level's first frames in the window do (once a level; headless play never merges).
void MergeLargestBoard(benchmark::State& state) {
  Game g;
  const Map& map = LargestMap(g.game);
  g.Get<MapGenerator>().GenerateMap(map.Elements, map.Size);
  auto& board = *g.game.Scene().Find("Frame")->GetComponent<BoardBatching>();
  Engine::DrawList list;
  for (auto _ : state) {
    board.Gather();
    for (int i = 0; i < Engine::StaticBatch::SettleLists; ++i) Engine::DrawListBuilder::Build(g.game.Scene(), list);
  }
  state.counters["draws"] = static_cast<double>(list.Meshes.size());
  state.SetLabel(std::to_string(map.Size.x) + " x " + std::to_string(map.Size.y));
}
BENCHMARK(MergeLargestBoard)->Unit(benchmark::kMicrosecond);

/// The longest roll an upright donut can make on the level built now.
struct Roll {
  Engine::Vec2i From{0, 0};
  DonutOrientation Orientation = DonutOrientation::StandingHorizontal;
  DonutDirection Direction = DonutDirection::Right;
  int Cells = 0;
};
Roll LongestRoll(const MapController& grid) {
  Roll best;
  const Engine::Vec2i size = grid.MapSize();
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y)
      for (DonutOrientation o : {DonutOrientation::StandingHorizontal, DonutOrientation::StandingVertical}) {
        if (!DonutRules::IsAreaFree(grid, {x, y}, DonutArea(o))) continue;
        for (int d = 0; d < 4; ++d) {
          const auto direction = static_cast<DonutDirection>(d);
          if (!DonutRules::RollsAlongRing(o, direction)) continue;
          const DonutMove move = DonutRules::Move(grid, {x, y}, o, direction);
          const Engine::Vec2i apart = move.Centre - Engine::Vec2i(x, y);
          const int cells = std::abs(apart.x) + std::abs(apart.y);
          if (move.Kind == DonutMoveKind::Roll && cells > best.Cells) best = {{x, y}, o, direction, cells};
        }
      }
  return best;
}

/// A level built from `elements` and the longest roll on it, which `Start` begins again.
struct RollingLevel {
  RollingLevel(Game& g, const std::vector<Map::ElementData>& elements, Engine::Vec2i size)
      : mover(g.Get<DonutMoveService>()), donut(g.game.Donut()) {
    g.Get<MapGenerator>().GenerateMap(elements, size);
    g.Get<LevelDonutSpawner>().SpawnDonut();
    g.Get<Engine::SignalBus>().Fire<LevelCreatedSignal>();
    g.game.Step(FrameStep);
    roll = LongestRoll(g.Get<MapController>());
  }
  void Start() {
    donut.SetOnPosition(roll.From, roll.Orientation);
    mover.Move(roll.Direction);
  }
  DonutMoveService& mover;
  Donut& donut;
  Roll roll;
};

void FrameDuringARoll(benchmark::State& state) {
  Game g;
  const Map& map = LargestMap(g.game);
  RollingLevel level(g, map.Elements, map.Size);
  const Roll& roll = level.roll;
  auto& mover = level.mover;
  auto startRoll = [&] { level.Start(); };
  // Warm up: a few whole rolls, so pools, tween slots and contact lists reach their size.
  for (int i = 0; i < 3; ++i) {
    startRoll();
    while (mover.IsMoving()) g.game.Step(FrameStep);
  }
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (!mover.IsMoving()) {
      state.PauseTiming();
      startRoll();
      state.ResumeTiming();
    }
    const std::uint64_t before = AllocationCounter::Count();
    g.game.Step(FrameStep);
    allocations += AllocationCounter::Count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["roll_cells"] = roll.Cells;
  state.SetLabel(std::to_string(map.Size.x) + " x " + std::to_string(map.Size.y));
}
BENCHMARK(FrameDuringARoll)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

/// A generated open field of `size` cells: floor everywhere, walls round the edge and in
/// short rows inside, a diamond every few cells, one spawn and one finish. Far larger than
/// any shipped level, it shows what a frame costs when most objects do nothing per frame.
std::vector<Map::ElementData> GeneratedField(Engine::Vec2i size) {
  std::vector<Map::ElementData> elements;
  elements.reserve(static_cast<std::size_t>(size.x * size.y) * 2);
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) elements.push_back({"Floor", 0, {x, y}});
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const bool edge = x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1;
      const bool innerRow = y % 12 == 6 && x % 16 >= 4 && x % 16 < 9;
      if (edge || innerRow)
        elements.push_back({"Wall", 1, {x, y}});
      else if (x % 5 == 2 && y % 7 == 3)
        elements.push_back({"Diamond", 2, {x, y}});
    }
  elements.push_back({"Spawn", 1, {3, 3}});
  elements.push_back({"Finish", 1, {size.x - 3, size.y - 3}});
  return elements;
}

/// One frame's logic (no drawing) during a roll on a 160 x 240 field: starts, ticks,
/// updates, routines, tweens and contacts (goal: at most 0.5 ms).
void FrameOnALargeField(benchmark::State& state) {
  Game g;
  const Engine::Vec2i size{160, 240};
  RollingLevel level(g, GeneratedField(size), size);
  const Roll& roll = level.roll;
  auto& mover = level.mover;
  auto startRoll = [&] { level.Start(); };
  startRoll();
  while (mover.IsMoving()) g.game.Step(FrameStep);
  for (auto _ : state) {
    if (!mover.IsMoving()) {
      state.PauseTiming();
      startRoll();
      state.ResumeTiming();
    }
    g.game.Step(FrameStep);
  }
  state.counters["objects"] = static_cast<double>(g.game.Scene().ObjectCount());
  state.counters["roll_cells"] = roll.Cells;
  state.SetLabel(std::to_string(size.x) + " x " + std::to_string(size.y));
}
BENCHMARK(FrameOnALargeField)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
