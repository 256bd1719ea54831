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

namespace {

/// The diamonds still lying; a move's sweep picks up those it covers.
class LyingDiamonds {
 public:
  explicit LyingDiamonds(const LevelLayout& level)
      : _level(level), _lying(level.Diamonds.size(), true), _left(_lying.size()) {}

  std::size_t Left() const { return _left; }
  bool AnyIn(const std::vector<Engine::Vec2i>& cells) const {
    for (std::size_t i = 0; i < _lying.size(); ++i)
      if (_lying[i] && std::find(cells.begin(), cells.end(), _level.Diamonds[i]) != cells.end()) return true;
    return false;
  }
  void Take(const std::vector<Engine::Vec2i>& cells) {
    for (std::size_t i = 0; i < _lying.size(); ++i)
      if (_lying[i] && std::find(cells.begin(), cells.end(), _level.Diamonds[i]) != cells.end()) {
        _lying[i] = false;
        --_left;
      }
  }
  /// The cells under the donut as it is placed on the spawn.
  void TakeUnderSpawn() {
    std::vector<Engine::Vec2i> cells{_level.Spawn};
    for (Engine::Vec2i offset : DonutArea(_level.SpawnOrientation)) cells.push_back(_level.Spawn + offset);
    Take(cells);
  }

 private:
  const LevelLayout& _level;
  std::vector<bool> _lying;
  std::size_t _left;
};

/// Repeatedly the shortest way to the nearest move that sweeps a diamond still lying.
std::optional<LevelSolver::Moves> CollectFrom(MoveGraph& graph, int state, LyingDiamonds lying) {
  LevelSolver::Moves plan;
  while (lying.Left() > 0) {
    auto leg = Search(graph, state, [&](int, const DonutMove& move) { return lying.AnyIn(move.Swept); });
    if (!leg) return std::nullopt;
    for (DonutDirection direction : *leg) {
      const DonutMove& move = graph.Move(state, direction);
      lying.Take(move.Swept);
      state = graph.Index(move.Centre, move.Orientation);
      plan.push_back(direction);
      if (lying.Left() == 0) break;  // the last diamond ends a bonus level at once
    }
  }
  return plan;
}

/// Every rest state reachable from `start`, in breadth-first order; none is left from a
/// state for which `ends` holds.
std::vector<int> Reachable(MoveGraph& graph, int start, const std::function<bool(int)>& ends) {
  std::vector<bool> seen(static_cast<std::size_t>(graph.Count()), false);
  std::vector<int> order{start};
  seen[static_cast<std::size_t>(start)] = true;
  for (std::size_t head = 0; head < order.size(); ++head) {
    if (ends(order[head])) continue;
    for (DonutDirection direction : AllDonutDirections) {
      const DonutMove& move = graph.Move(order[head], direction);
      if (move.Kind == DonutMoveKind::Refused) continue;
      const int next = graph.Index(move.Centre, move.Orientation);
      if (seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      order.push_back(next);
    }
  }
  return order;
}

}  // namespace

std::optional<LevelSolver::Moves> LevelSolver::CollectAllDiamonds(const LevelLayout& level) {
  if (!IsValidStart(level)) return std::nullopt;
  LyingDiamonds lying(level);
  lying.TakeUnderSpawn();
  MoveGraph graph(level);
  return CollectFrom(graph, graph.Index(level.Spawn, level.SpawnOrientation), lying);
}

LevelSolver::Analysis LevelSolver::Analyse(const LevelLayout& level) {
  Analysis result;
  result.Solution = ShortestSolution(level);
  if (!result.Solution) return result;
  MoveGraph graph(level);
  const int start = graph.Index(level.Spawn, level.SpawnOrientation);
  const int finish = graph.Index(*level.Finish, DonutOrientation::Laying);
  auto ends = [&](int state) { return state == finish; };
  const std::vector<int> states = Reachable(graph, start, ends);
  result.States = static_cast<int>(states.size());

  // Breadth-first order visits every state after all the states one move nearer the spawn,
  // so the ways to a state are summed before it passes them on.
  const auto count = static_cast<std::size_t>(graph.Count());
  std::vector<int> distance(count, -1);
  std::vector<std::uint64_t> ways(count, 0);
  std::vector<std::vector<int>> cameFrom(count);
  distance[static_cast<std::size_t>(start)] = 0;
  ways[static_cast<std::size_t>(start)] = 1;
  for (int state : states) {
    if (ends(state)) continue;
    const auto s = static_cast<std::size_t>(state);
    for (DonutDirection direction : AllDonutDirections) {
      const DonutMove& move = graph.Move(state, direction);
      if (move.Kind == DonutMoveKind::Refused) continue;
      const auto next = static_cast<std::size_t>(graph.Index(move.Centre, move.Orientation));
      cameFrom[next].push_back(state);
      if (distance[next] == -1) distance[next] = distance[s] + 1;
      if (distance[next] == distance[s] + 1) ways[next] = std::min(ways[next] + ways[s], UINT64_MAX / 2);
    }
  }
  result.ShortestCount = ways[static_cast<std::size_t>(finish)];

  // Backwards from the finish: the states from which the level can still be won.
  std::vector<bool> winnable(count, false);
  std::vector<int> queue{finish};
  winnable[static_cast<std::size_t>(finish)] = true;
  for (std::size_t head = 0; head < queue.size(); ++head)
    for (int from : cameFrom[static_cast<std::size_t>(queue[head])])
      if (!winnable[static_cast<std::size_t>(from)]) {
        winnable[static_cast<std::size_t>(from)] = true;
        queue.push_back(from);
      }
  for (int state : states) result.LosingStates += !winnable[static_cast<std::size_t>(state)];
  for (DonutDirection direction : AllDonutDirections) {
    const DonutMove& move = graph.Move(start, direction);
    if (move.Kind == DonutMoveKind::Refused) continue;
    ++result.FirstMoves;
    if (winnable[static_cast<std::size_t>(graph.Index(move.Centre, move.Orientation))]) ++result.WinningFirstMoves;
  }

  const int length = static_cast<int>(result.Solution->size());
  for (DonutDirection direction : AllDonutDirections) {
    int state = start;
    for (int step = 0; step < length && state != finish; ++step) {
      const DonutMove& move = graph.Move(state, direction);
      if (move.Kind == DonutMoveKind::Refused) break;
      state = graph.Index(move.Centre, move.Orientation);
      if (state == finish && step + 1 == length) result.OneDirection = true;
    }
  }
  return result;
}

LevelSolver::Analysis LevelSolver::AnalyseBonus(const LevelLayout& level) {
  Analysis result;
  if (!IsValidStart(level)) return result;
  LyingDiamonds lying(level);
  lying.TakeUnderSpawn();
  MoveGraph graph(level);
  const int start = graph.Index(level.Spawn, level.SpawnOrientation);
  result.Solution = CollectFrom(graph, start, lying);
  result.States = static_cast<int>(Reachable(graph, start, [](int) { return false; }).size());
  for (DonutDirection direction : AllDonutDirections) {
    const DonutMove& move = graph.Move(start, direction);
    if (move.Kind == DonutMoveKind::Refused) continue;
    ++result.FirstMoves;
    LyingDiamonds after = lying;
    after.Take(move.Swept);
    if (CollectFrom(graph, graph.Index(move.Centre, move.Orientation), after)) ++result.WinningFirstMoves;
  }
  return result;
}

}  // namespace Tamber::Zemrold
