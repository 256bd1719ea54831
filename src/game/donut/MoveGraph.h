#pragma once
// A level's rest states, one per centre cell and orientation, with every move out of them
// worked out once with the donut's rules and kept: what the solver, the depth measures and
// the route planner search.
#include <functional>
#include <optional>
#include <vector>

#include "game/map/LevelLayout.h"
#include "game/rules/DonutMove.h"

namespace Tamber::Zemrold {

class MoveGraph {
 public:
  using Moves = std::vector<DonutDirection>;
  static constexpr int OrientationCount = 3;

  explicit MoveGraph(const LevelLayout& level);

  int Count() const { return _level.Size().x * _level.Size().y * OrientationCount; }
  int Index(Engine::Vec2i centre, DonutOrientation o) const {
    return (centre.y * _level.Size().x + centre.x) * OrientationCount + static_cast<int>(o);
  }
  Engine::Vec2i Centre(int state) const {
    const int cell = state / OrientationCount;
    return {cell % _level.Size().x, cell / _level.Size().x};
  }
  DonutOrientation Orientation(int state) const { return static_cast<DonutOrientation>(state % OrientationCount); }
  int Spawn() const { return Index(_level.Spawn, _level.SpawnOrientation); }
  /// The winning state, or -1 for a level without a finish.
  int Finish() const { return _level.Finish ? Index(*_level.Finish, DonutOrientation::Laying) : -1; }

  const DonutMove& Move(int state, DonutDirection direction);
  /// The state a move ends in, or -1 for a refused move.
  int Target(int state, DonutDirection direction);

  /// Breadth-first from `start`; stops at the first move for which `isGoal` holds (it sees
  /// the state moved from and the move) and returns the swipes to it, or none.
  std::optional<Moves> Search(int start, const std::function<bool(int, const DonutMove&)>& isGoal);
  /// Every rest state reachable from `start`, in breadth-first order; none is left from a
  /// state for which `ends` holds.
  std::vector<int> Reachable(int start, const std::function<bool(int)>& ends);
  /// Moves from every state to `goal` (-1: it is never reached), over the states in
  /// `states`; none passes through `goal`, where play ends.
  std::vector<int> DistancesTo(int goal, const std::vector<int>& states);

 private:
  const LevelLayout& _level;
  std::vector<std::optional<DonutMove>> _moves;
};

}  // namespace Tamber::Zemrold
