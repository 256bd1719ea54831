#include "game/donut/LevelSolver.h"

#include <algorithm>
#include <functional>

#include "game/rules/DonutRules.h"

namespace Tamber::Zemrold {

namespace {

constexpr int OrientationCount = 3;

/// The level's states, one per centre cell and orientation, with every move out of them
/// worked out once with the donut's rules and kept.
class MoveGraph {
 public:
  explicit MoveGraph(const LevelLayout& level)
      : _level(level), _moves(static_cast<std::size_t>(level.Size().x * level.Size().y * OrientationCount * 4)) {}

  int Count() const { return _level.Size().x * _level.Size().y * OrientationCount; }
  int Index(Engine::Vec2i centre, DonutOrientation o) const {
    return (centre.y * _level.Size().x + centre.x) * OrientationCount + static_cast<int>(o);
  }
  Engine::Vec2i Centre(int state) const {
    const int cell = state / OrientationCount;
    return {cell % _level.Size().x, cell / _level.Size().x};
  }
  DonutOrientation Orientation(int state) const { return static_cast<DonutOrientation>(state % OrientationCount); }

  const DonutMove& Move(int state, DonutDirection direction) {
    auto& slot = _moves[static_cast<std::size_t>(state * 4 + static_cast<int>(direction))];
    if (!slot) slot = DonutRules::Move(_level, Centre(state), Orientation(state), direction);
    return *slot;
  }

 private:
  const LevelLayout& _level;
  std::vector<std::optional<DonutMove>> _moves;
};

struct Step {
  int From = -1;
  DonutDirection Direction = DonutDirection::Up;
};

/// Breadth-first from `start`; stops at the first move for which `isGoal` holds and returns
/// the swipes to it, or none. `isGoal` sees the state moved from and the move.
std::optional<LevelSolver::Moves> Search(MoveGraph& graph, int start,
                                         const std::function<bool(int, const DonutMove&)>& isGoal) {
  std::vector<Step> cameFrom(static_cast<std::size_t>(graph.Count()));
  std::vector<bool> seen(static_cast<std::size_t>(graph.Count()), false);
  std::vector<int> queue{start};
  seen[static_cast<std::size_t>(start)] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int state = queue[head];
    for (DonutDirection direction : AllDonutDirections) {
      const DonutMove& move = graph.Move(state, direction);
      if (move.Kind == DonutMoveKind::Refused) continue;
      if (isGoal(state, move)) {
        LevelSolver::Moves moves{direction};
        for (int s = state; s != start; s = cameFrom[static_cast<std::size_t>(s)].From)
          moves.push_back(cameFrom[static_cast<std::size_t>(s)].Direction);
        std::reverse(moves.begin(), moves.end());
        return moves;
      }
      const int next = graph.Index(move.Centre, move.Orientation);
      if (seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      cameFrom[static_cast<std::size_t>(next)] = {state, direction};
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

bool IsValidStart(const LevelLayout& level) { return level.IsInside(level.Spawn); }

}  // namespace

std::optional<LevelSolver::Moves> LevelSolver::ShortestSolution(const LevelLayout& level) {
  if (!level.Finish || !IsValidStart(level)) return std::nullopt;
  if (IsOnFinish(level, level.Spawn, level.SpawnOrientation)) return Moves{};
  MoveGraph graph(level);
  return Search(graph, graph.Index(level.Spawn, level.SpawnOrientation),
                [&](int, const DonutMove& move) { return IsOnFinish(level, move.Centre, move.Orientation); });
}

std::optional<LevelSolver::Moves> LevelSolver::CollectAllDiamonds(const LevelLayout& level) {
  if (!IsValidStart(level)) return std::nullopt;
  std::vector<bool> lying(level.Diamonds.size(), true);
  std::size_t left = level.Diamonds.size();
  auto sweeps = [&](const std::vector<Engine::Vec2i>& cells, bool take) {
    bool found = false;
    for (std::size_t i = 0; i < level.Diamonds.size(); ++i) {
      if (!lying[i] || std::find(cells.begin(), cells.end(), level.Diamonds[i]) == cells.end()) continue;
      found = true;
      if (!take) return true;
      lying[i] = false;
      --left;
    }
    return found;
  };
  DonutMove spawned{DonutMoveKind::Tip, level.Spawn, level.SpawnOrientation, {}};
  spawned.Swept.push_back(level.Spawn);
  for (Engine::Vec2i offset : DonutArea(level.SpawnOrientation)) spawned.Swept.push_back(level.Spawn + offset);
  sweeps(spawned.Swept, true);

  MoveGraph graph(level);
  Moves plan;
  int state = graph.Index(level.Spawn, level.SpawnOrientation);
  while (left > 0) {
    auto leg = Search(graph, state, [&](int, const DonutMove& move) { return sweeps(move.Swept, false); });
    if (!leg) return std::nullopt;
    for (DonutDirection direction : *leg) {
      const DonutMove& move = graph.Move(state, direction);
      sweeps(move.Swept, true);
      state = graph.Index(move.Centre, move.Orientation);
      plan.push_back(direction);
      if (left == 0) break;  // the last diamond ends a bonus level at once
    }
  }
  return plan;
}

}  // namespace Tamber::Zemrold
