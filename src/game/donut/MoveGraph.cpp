/*
 * Numbers the donut's poses and works out the moves between them on demand. Move asks DonutRules
 * the first time a state and direction are needed and keeps the answer; Target reduces that answer
 * to a state number. Search, Reachable and DistancesTo are breadth-first walks built on these two.
 * The graph holds a reference to the level, so the level must outlive it and must not change once
 * moves are stored.
 */
#include "game/donut/MoveGraph.h"

#include <algorithm>

#include "game/rules/DonutRules.h"

namespace Tamber::Zemrold {

MoveGraph::MoveGraph(const LevelLayout& level)
    : _level(level), _moves(static_cast<std::size_t>(level.Size().x * level.Size().y * OrientationCount * 4)) {}

const DonutMove& MoveGraph::Move(int state, DonutDirection direction) {
  // Each state owns four neighbouring slots, so state 5 with direction value 2 uses slot 22. The
  // vector keeps its size after construction, which keeps returned references valid while other
  // moves are filled in.
  auto& slot = _moves[static_cast<std::size_t>(state * 4 + static_cast<int>(direction))];
  if (!slot) slot = DonutRules::Move(_level, Centre(state), Orientation(state), direction);
  return *slot;
}

int MoveGraph::Target(int state, DonutDirection direction) {
  const DonutMove& move = Move(state, direction);
  return move.Kind == DonutMoveKind::Refused ? -1 : Index(move.Centre, move.Orientation);
}

std::optional<MoveGraph::Moves> MoveGraph::Search(int start, const std::function<bool(int, const DonutMove&)>& isGoal) {
  struct Step {
    int From = -1;
    DonutDirection Direction = DonutDirection::Up;
  };
  std::vector<Step> cameFrom(static_cast<std::size_t>(Count()));
  std::vector<bool> seen(static_cast<std::size_t>(Count()), false);
  std::vector<int> queue{start};
  seen[static_cast<std::size_t>(start)] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int state = queue[head];
    for (DonutDirection direction : AllDonutDirections) {
      const DonutMove& move = Move(state, direction);
      if (move.Kind == DonutMoveKind::Refused) continue;
      // The goal is tested before the seen check because it concerns the move: a move can sweep an
      // item and still end in a state visited earlier.
      if (isGoal(state, move)) {
        Moves moves{direction};
        // The steps are followed back from the state before the goal move, so the list comes out
        // last swipe first and is then reversed.
        for (int s = state; s != start; s = cameFrom[static_cast<std::size_t>(s)].From)
          moves.push_back(cameFrom[static_cast<std::size_t>(s)].Direction);
        std::reverse(moves.begin(), moves.end());
        return moves;
      }
      const int next = Index(move.Centre, move.Orientation);
      if (seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      cameFrom[static_cast<std::size_t>(next)] = {state, direction};
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

std::vector<int> MoveGraph::Reachable(int start, const std::function<bool(int)>& ends) {
  std::vector<bool> seen(static_cast<std::size_t>(Count()), false);
  std::vector<int> order{start};
  seen[static_cast<std::size_t>(start)] = true;
  for (std::size_t head = 0; head < order.size(); ++head) {
    if (ends(order[head])) continue;
    for (DonutDirection direction : AllDonutDirections) {
      const int next = Target(order[head], direction);
      if (next < 0 || seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      order.push_back(next);
    }
  }
  return order;
}

// Records for each state which listed states lead to it, then walks backwards from the goal, so a
// single walk yields all the distances.
std::vector<int> MoveGraph::DistancesTo(int goal, const std::vector<int>& states) {
  const auto count = static_cast<std::size_t>(Count());
  std::vector<std::vector<int>> cameFrom(count);
  for (int state : states) {
    if (state == goal) continue;
    for (DonutDirection direction : AllDonutDirections)
      if (const int next = Target(state, direction); next >= 0)
        cameFrom[static_cast<std::size_t>(next)].push_back(state);
  }
  std::vector<int> distance(count, -1);
  // A level without a finish passes -1, which must not be used as an index; all states then stay
  // unreachable.
  if (goal < 0) return distance;
  std::vector<int> queue{goal};
  distance[static_cast<std::size_t>(goal)] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head)
    for (int from : cameFrom[static_cast<std::size_t>(queue[head])])
      if (distance[static_cast<std::size_t>(from)] < 0) {
        distance[static_cast<std::size_t>(from)] = distance[static_cast<std::size_t>(queue[head])] + 1;
        queue.push_back(from);
      }
  return distance;
}

}  // namespace Tamber::Zemrold
