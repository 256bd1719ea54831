/*
 * Finds winning swipe sequences and measures difficulty by searching a MoveGraph built inside each
 * call. ShortestSolution looks for a move that ends in a winning pose, while CollectAllDiamonds
 * leaves the search to RoutePlanner. Analyse begins with the shortest solution, then lists the
 * reachable states once and derives the win count, the losing states and the depth figures from
 * that list. AnalyseBonus has no finish to measure against, so it plans the diamond sweep again
 * after each possible first move.
 */
#include "game/donut/LevelSolver.h"

#include <algorithm>

#include "game/donut/MoveGraph.h"
#include "game/donut/RoutePlanner.h"

namespace Tamber::Zemrold {

namespace {

// State numbers are computed from the cell without a range check, so a spawn outside the grid has
// to be turned away before a graph uses it.
bool IsValidStart(const LevelLayout& level) { return level.IsInside(level.Spawn); }

/// The states a solution passes through, the spawn first and the finish last.
std::vector<int> Way(MoveGraph& graph, int start, const LevelSolver::Moves& solution) {
  std::vector<int> way{start};
  for (DonutDirection direction : solution) way.push_back(graph.Target(way.back(), direction));
  return way;
}

/// Traps beside the way, lethal choices and forced steps on it (`lost` marks the states the
/// finish cannot be reached from), and b* over the states within the solution's length.
void MeasureDepth(MoveGraph& graph, const std::vector<int>& way, const std::vector<bool>& lost,
                  const std::vector<int>& distance, LevelSolver::Analysis& result) {
  std::vector<int> traps;
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    // Going straight back to the previous state is not counted as a choice. At the spawn there is
    // no previous state, and -1 matches no target because refused moves are skipped first.
    const int undo = i > 0 ? way[i - 1] : -1;
    int choices = 0;
    bool lethal = false;
    for (DonutDirection direction : AllDonutDirections) {
      const int to = graph.Target(way[i], direction);
      if (to < 0 || to == undo) continue;
      ++choices;
      if (!lost[static_cast<std::size_t>(to)]) continue;
      lethal = true;
      // A trap can lie next to several states of the way but is counted once, whereas
      // LethalChoices goes up for each state that has a trap beside it.
      if (std::find(traps.begin(), traps.end(), to) == traps.end()) traps.push_back(to);
    }
    result.LethalChoices += lethal;
    result.ForcedSteps += choices == 1;
  }
  result.Traps = static_cast<int>(traps.size());
  const int depth = static_cast<int>(way.size()) - 1;
  // The test d > 0 leaves out both the spawn (0) and the states that were not reached (-1).
  const auto within = std::count_if(distance.begin(), distance.end(), [&](int d) { return d > 0 && d <= depth; });
  result.BranchingFactor = LevelSolver::EffectiveBranchingFactor(static_cast<int>(within), depth);
}

}  // namespace

std::optional<LevelSolver::Moves> LevelSolver::ShortestSolution(const LevelLayout& level) {
  if (!level.Finish || !IsValidStart(level)) return std::nullopt;
  // Search tests moves, not the pose it starts from, so a spawn that already wins is answered here
  // with an empty solution.
  if (IsOnFinish(level, level.Spawn, level.SpawnOrientation)) return Moves{};
  MoveGraph graph(level);
  return graph.Search(graph.Spawn(),
                      [&](int, const DonutMove& move) { return IsOnFinish(level, move.Centre, move.Orientation); });
}

std::optional<LevelSolver::Moves> LevelSolver::CollectAllDiamonds(const LevelLayout& level) {
  if (!IsValidStart(level)) return std::nullopt;
  MoveGraph graph(level);
  return RoutePlanner::SweepAll(graph, graph.Spawn(), level.Diamonds, RoutePlanner::UnderSpawn(level, level.Diamonds));
}

double LevelSolver::EffectiveBranchingFactor(int states, int depth) {
  if (states <= 0 || depth <= 0) return 0.0;
  // 1 + b + ... + b^depth grows with b: halve the interval until it holds N + 1.
  const auto sum = [depth](double b) {
    double total = 1.0, power = 1.0;
    for (int i = 0; i < depth; ++i) total += power *= b;
    return total;
  };
  // The upper end is always too large: with b = states + 1 the first two terms alone exceed the
  // wanted sum. For 6 states and depth 2 the target is 7; the first middle, 3.5, gives 16.75, so
  // the upper half is dropped, and the interval closes in on b = 2.
  double low = 0.0, high = static_cast<double>(states) + 1.0;
  for (int i = 0; i < 100; ++i) {
    const double middle = (low + high) / 2.0;
    (sum(middle) < states + 1.0 ? low : high) = middle;
  }
  return (low + high) / 2.0;
}

LevelSolver::Analysis LevelSolver::Analyse(const LevelLayout& level) {
  Analysis result;
  result.Solution = ShortestSolution(level);
  if (!result.Solution) return result;
  MoveGraph graph(level);
  const int start = graph.Spawn();
  const int finish = graph.Finish();
  // The finish is listed but not left, since play ends there; otherwise states beyond it would be
  // counted as well.
  auto ends = [&](int state) { return state == finish; };
  const std::vector<int> states = graph.Reachable(start, ends);
  result.States = static_cast<int>(states.size());

  // Breadth-first order visits every state after all the states one move nearer the spawn,
  // so the ways to a state are summed before it passes them on.
  const auto count = static_cast<std::size_t>(graph.Count());
  std::vector<int> distance(count, -1);
  std::vector<std::uint64_t> ways(count, 0);
  distance[static_cast<std::size_t>(start)] = 0;
  ways[static_cast<std::size_t>(start)] = 1;
  for (int state : states) {
    if (ends(state)) continue;
    const auto s = static_cast<std::size_t>(state);
    for (DonutDirection direction : AllDonutDirections) {
      const int target = graph.Target(state, direction);
      if (target < 0) continue;
      const auto next = static_cast<std::size_t>(target);
      if (distance[next] == -1) distance[next] = distance[s] + 1;
      // Each state one move nearer adds its own ways, so two such states with 1 and 2 ways give 3.
      // Capping at half the maximum keeps the next addition of two counts from wrapping round.
      if (distance[next] == distance[s] + 1) ways[next] = std::min(ways[next] + ways[s], UINT64_MAX / 2);
    }
  }
  result.ShortestCount = ways[static_cast<std::size_t>(finish)];

  // Backwards from the finish: the states from which the level can still be won.
  const std::vector<int> toFinish = graph.DistancesTo(finish, states);
  std::vector<bool> lost(count, false);
  for (int state : states) {
    lost[static_cast<std::size_t>(state)] = toFinish[static_cast<std::size_t>(state)] < 0;
    result.LosingStates += lost[static_cast<std::size_t>(state)];
  }
  for (DonutDirection direction : AllDonutDirections) {
    const int target = graph.Target(start, direction);
    if (target < 0) continue;
    ++result.FirstMoves;
    if (!lost[static_cast<std::size_t>(target)]) ++result.WinningFirstMoves;
  }

  const int length = static_cast<int>(result.Solution->size());
  for (DonutDirection direction : AllDonutDirections) {
    int state = start;
    // Repeats one swipe for as many moves as the shortest solution has. A refused move ends the
    // attempt, and a spawn already on the finish leaves OneDirection false.
    for (int step = 0; step < length && state != finish; ++step) {
      state = graph.Target(state, direction);
      if (state < 0) break;
      if (state == finish && step + 1 == length) result.OneDirection = true;
    }
  }
  MeasureDepth(graph, Way(graph, start, *result.Solution), lost, distance, result);
  return result;
}

LevelSolver::Analysis LevelSolver::AnalyseBonus(const LevelLayout& level) {
  Analysis result;
  if (!IsValidStart(level)) return result;
  MoveGraph graph(level);
  const int start = graph.Spawn();
  const std::uint64_t taken = RoutePlanner::UnderSpawn(level, level.Diamonds);
  result.Solution = RoutePlanner::SweepAll(graph, start, level.Diamonds, taken);
  result.States = static_cast<int>(graph.Reachable(start, [](int) { return false; }).size());
  for (DonutDirection direction : AllDonutDirections) {
    const DonutMove& move = graph.Move(start, direction);
    if (move.Kind == DonutMoveKind::Refused) continue;
    ++result.FirstMoves;
    // What the first move sweeps counts as taken before the rest is planned from the pose it ends
    // in.
    const std::uint64_t after = taken | RoutePlanner::SweptBits(move, level.Diamonds);
    if (RoutePlanner::SweepAll(graph, graph.Index(move.Centre, move.Orientation), level.Diamonds, after))
      ++result.WinningFirstMoves;
  }
  return result;
}

}  // namespace Tamber::Zemrold
