#pragma once
// Which way the donut goes when the items on the floor matter too: on a bonus level the
// shortest sweep of every diamond; on a regular level the shortest win with the short
// detours a player takes for a key or a few diamonds. The autoplayer plays these routes and
// the level generator lays items where they lead.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/donut/MoveGraph.h"
#include "game/map/LevelLayout.h"

namespace Tamber::Zemrold {

class RoutePlanner {
 public:
  using Moves = MoveGraph::Moves;

  /// How far out of its way the donut goes for what lies on the floor: the extra moves a
  /// detour may cost for each key and each diamond it picks up.
  struct Detours {
    int MovesPerKey = 8;
    int MovesPerDiamond = 2;
  };

  /// A shortest sequence of swipes that sweeps every cell of `items`, from `start` with the
  /// items of `taken` (bit i for item i) already gone; none when some cannot be reached.
  /// Searched over pose and items left, so at most 64 items; more are swept nearest first.
  static std::optional<Moves> SweepAll(MoveGraph& graph, int start, const std::vector<Engine::Vec2i>& items,
                                       std::uint64_t taken = 0);

  /// A win of a regular level that picks up what a short detour reaches: from each state,
  /// the best pick-up whose detour costs no more than `detours` allows for what it takes,
  /// then on to the finish the shortest way. None when the level cannot be won.
  static std::optional<Moves> Collecting(const LevelLayout& level, Detours detours);
  static std::optional<Moves> Collecting(const LevelLayout& level) { return Collecting(level, Detours()); }

  /// What a route sweeps of `cells` (each counted once).
  static int Swept(const LevelLayout& level, const Moves& route, const std::vector<Engine::Vec2i>& cells);

  /// Bit i set for each of the first 64 items of `items` that the move sweeps.
  static std::uint64_t SweptBits(const DonutMove& move, const std::vector<Engine::Vec2i>& items);

  /// Bit i set for each item of `items` under the donut as it is placed on the spawn.
  static std::uint64_t UnderSpawn(const LevelLayout& level, const std::vector<Engine::Vec2i>& items);
};

}  // namespace Tamber::Zemrold
