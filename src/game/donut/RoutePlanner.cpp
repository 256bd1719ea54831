/*
 * Plans routes that pick up items, on top of MoveGraph's stored moves. SweepAll searches
 * breadth-first over pairs of pose and items taken, and falls back to SweepNearestFirst when there
 * are more than 64 items or the queue grows too long. Collecting works in legs: it weighs each
 * pick-up against the moves its detour adds, plays the best one, plans again from there, and goes
 * to the finish when nothing pays. SweptBits and UnderSpawn produce the item masks, in which bit i
 * stands for items[i], so the item order must stay the same between calls.
 */
#include "game/donut/RoutePlanner.h"

#include <algorithm>
#include <unordered_map>

namespace Tamber::Zemrold {

namespace {

using Engine::Vec2i;

/// More poses and items left than this, and the sweep of every item goes nearest first.
constexpr std::size_t MostSearchedNodes = 250'000;

bool Covers(const DonutMove& move, Vec2i cell) {
  return std::find(move.Swept.begin(), move.Swept.end(), cell) != move.Swept.end();
}

// Shifting a 64-bit value by 64 is undefined, so a full mask is handled apart; 3 items give binary
// 111.
std::uint64_t AllBits(std::size_t count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

/// Repeatedly the shortest way to the nearest move that sweeps an item still lying: quick,
/// not always shortest.
std::optional<RoutePlanner::Moves> SweepNearestFirst(MoveGraph& graph, int state, const std::vector<Vec2i>& items,
                                                     std::vector<bool> lying) {
  auto left = static_cast<std::size_t>(std::count(lying.begin(), lying.end(), true));
  const auto sweepsLying = [&](const DonutMove& move) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (lying[i] && Covers(move, items[i])) return true;
    return false;
  };
  RoutePlanner::Moves route;
  while (left > 0) {
    // Each leg starts where the last one ended and stops with the first move that sweeps a lying
    // item. If no such move can be reached from there, the whole sweep gives up.
    auto leg = graph.Search(state, [&](int, const DonutMove& move) { return sweepsLying(move); });
    if (!leg) return std::nullopt;
    for (DonutDirection direction : *leg) {
      const DonutMove& move = graph.Move(state, direction);
      for (std::size_t i = 0; i < items.size(); ++i)
        if (lying[i] && Covers(move, items[i])) lying[i] = false, --left;
      state = graph.Index(move.Centre, move.Orientation);
      route.push_back(direction);
      if (left == 0) break;  // the last item ends a bonus level at once
    }
  }
  return route;
}

struct Node {
  int State;
  std::uint64_t Taken;
  bool operator==(const Node&) const = default;
};
struct NodeHash {
  // Unequal nodes may share a hash; the map then tells them apart with operator==, so this mix
  // affects speed and not the result.
  std::size_t operator()(const Node& n) const { return std::hash<std::uint64_t>()(n.Taken * 1000003u + n.State); }
};

}  // namespace

std::optional<RoutePlanner::Moves> RoutePlanner::SweepAll(MoveGraph& graph, int start, const std::vector<Vec2i>& items,
                                                          std::uint64_t taken) {
  std::vector<bool> lying(items.size(), true);
  // Items past the 64th have no bit in the mask and stay marked as lying.
  for (std::size_t i = 0; i < items.size() && i < 64; ++i) lying[i] = !(taken >> i & 1);
  if (items.size() > 64) return SweepNearestFirst(graph, start, items, lying);
  const std::uint64_t all = AllBits(items.size());
  // The search below notices completion only after a move, so a sweep with nothing left is
  // answered here.
  if ((taken & all) == all) return Moves{};

  struct Came {
    Node From;
    DonutDirection Direction;
  };
  std::unordered_map<Node, Came, NodeHash> cameFrom;
  std::vector<Node> queue{{start, taken}};
  // The start is entered as its own predecessor: that marks it as seen, and the walk back along
  // the route stops on reaching it.
  cameFrom.emplace(queue.front(), Came{queue.front(), DonutDirection::Up});
  for (std::size_t head = 0; head < queue.size(); ++head) {
    // The fallback begins again from the original start and items, not from the nodes searched so
    // far.
    if (queue.size() > MostSearchedNodes) return SweepNearestFirst(graph, start, items, lying);
    // Copied because push_back below may move the queue's storage and leave a reference dangling.
    const Node node = queue[head];
    for (DonutDirection direction : AllDonutDirections) {
      const DonutMove& move = graph.Move(node.State, direction);
      if (move.Kind == DonutMoveKind::Refused) continue;
      const Node next{graph.Index(move.Centre, move.Orientation), node.Taken | SweptBits(move, items)};
      // The emplace is both the seen check and the record. Breadth-first order means the first
      // entry for a node came by a shortest way, so later ones are dropped.
      if (!cameFrom.emplace(next, Came{node, direction}).second) continue;
      if (next.Taken == all) {
        Moves route;
        for (Node n = next; !(n == queue.front()); n = cameFrom.at(n).From) route.push_back(cameFrom.at(n).Direction);
        std::reverse(route.begin(), route.end());
        return route;
      }
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

std::optional<RoutePlanner::Moves> RoutePlanner::Collecting(const LevelLayout& level, Detours detours) {
  if (!level.Finish || !level.IsInside(level.Spawn)) return std::nullopt;
  MoveGraph graph(level);
  const int finish = graph.Finish();
  int state = graph.Spawn();
  const std::vector<int> states = graph.Reachable(state, [&](int s) { return s == finish; });
  const std::vector<int> toFinish = graph.DistancesTo(finish, states);
  // With the start known to be winnable, the legs below can keep to states that still lead to the
  // finish.
  if (toFinish[static_cast<std::size_t>(state)] < 0) return std::nullopt;

  std::vector<Vec2i> items = level.Keys;
  std::vector<int> worth(items.size(), detours.MovesPerKey);
  items.insert(items.end(), level.Diamonds.begin(), level.Diamonds.end());
  // Keys come first in the list, so this fills in only the diamonds behind them: one key and two
  // diamonds with the default detours give 8, 2, 2.
  worth.resize(items.size(), detours.MovesPerDiamond);
  std::vector<bool> lying(items.size(), true);
  const std::uint64_t underSpawn = UnderSpawn(level, items);
  for (std::size_t i = 0; i < items.size() && i < 64; ++i) lying[i] = !(underSpawn >> i & 1);
  const auto take = [&](const DonutMove& move) {
    int taken = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (lying[i] && Covers(move, items[i])) lying[i] = false, taken += worth[i];
    return taken;
  };
  // Leaves the lying marks alone, unlike take, because it is asked about moves that may never be
  // played.
  const auto worthOf = [&](const DonutMove& move) {
    int total = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (lying[i] && Covers(move, items[i])) total += worth[i];
    return total;
  };

  Moves route;
  while (state != finish) {
    // Every way on from here, nearest first; the best pick-up is the one that gains most
    // over what its detour costs (the nearest of equals).
    const auto count = static_cast<std::size_t>(graph.Count());
    std::vector<int> distance(count, -1);
    std::vector<std::pair<int, DonutDirection>> cameFrom(count, {-1, DonutDirection::Up});
    std::vector<int> order{state};
    distance[static_cast<std::size_t>(state)] = 0;
    // Starting at -1 lets a pick-up that just breaks even, with a gain of 0, still be chosen.
    int bestGain = -1, bestFrom = -1;
    DonutDirection bestDirection = DonutDirection::Up;
    for (std::size_t head = 0; head < order.size(); ++head) {
      const int from = order[head];
      if (from == finish) continue;
      for (DonutDirection direction : AllDonutDirections) {
        const int to = graph.Target(from, direction);
        // States that have lost the finish are never entered, so a detour cannot strand the donut.
        if (to < 0 || toFinish[static_cast<std::size_t>(to)] < 0) continue;
        const int value = worthOf(graph.Move(from, direction));
        // The moves the detour adds to the shortest win. From 6 moves away, a pick-up on the third
        // move that ends 5 from the finish adds 2 + 1 + 5 - 6 = 2; one diamond worth 2 covers it,
        // with a gain of 0.
        const int extra = distance[static_cast<std::size_t>(from)] + 1 + toFinish[static_cast<std::size_t>(to)] -
                          toFinish[static_cast<std::size_t>(state)];
        if (value > 0 && extra <= value && value - extra > bestGain)
          bestGain = value - extra, bestFrom = from, bestDirection = direction;
        // This comes after the pick-up is weighed, because a move into a state already seen may
        // still sweep something.
        if (distance[static_cast<std::size_t>(to)] >= 0) continue;
        distance[static_cast<std::size_t>(to)] = distance[static_cast<std::size_t>(from)] + 1;
        cameFrom[static_cast<std::size_t>(to)] = {from, direction};
        order.push_back(to);
      }
    }
    Moves leg;
    if (bestFrom >= 0) {
      leg.push_back(bestDirection);
      for (int s = bestFrom; s != state; s = cameFrom[static_cast<std::size_t>(s)].first)
        leg.push_back(cameFrom[static_cast<std::size_t>(s)].second);
      std::reverse(leg.begin(), leg.end());
    } else {
      // Nothing more is worth its detour: the shortest way to the finish.
      for (int s = state; s != finish;)
        for (DonutDirection direction : AllDonutDirections) {
          const int to = graph.Target(s, direction);
          // Some move always ends one nearer to the finish, as that is how the distances were
          // built; the first such direction is taken.
          if (to < 0 || toFinish[static_cast<std::size_t>(to)] != toFinish[static_cast<std::size_t>(s)] - 1) continue;
          leg.push_back(direction);
          s = to;
          break;
        }
    }
    for (DonutDirection direction : leg) {
      // The pick-up is recorded before the state changes, since the move is looked up by the state
      // it leaves. A pick-up leg clears at least one item, so such legs run out and the loop ends.
      take(graph.Move(state, direction));
      state = graph.Target(state, direction);
      route.push_back(direction);
    }
  }
  return route;
}

std::uint64_t RoutePlanner::SweptBits(const DonutMove& move, const std::vector<Vec2i>& items) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < items.size() && i < 64; ++i)
    if (Covers(move, items[i])) bits |= std::uint64_t{1} << i;
  return bits;
}

int RoutePlanner::Swept(const LevelLayout& level, const Moves& route, const std::vector<Vec2i>& cells) {
  MoveGraph graph(level);
  std::vector<bool> swept(cells.size(), false);
  int state = graph.Spawn();
  for (DonutDirection direction : route) {
    const DonutMove& move = graph.Move(state, direction);
    for (std::size_t i = 0; i < cells.size(); ++i) swept[i] = swept[i] || Covers(move, cells[i]);
    // A refused move leaves the donut in place, and the rest of the route is played from the same
    // state.
    if (move.Kind != DonutMoveKind::Refused) state = graph.Index(move.Centre, move.Orientation);
  }
  return static_cast<int>(std::count(swept.begin(), swept.end(), true));
}

std::uint64_t RoutePlanner::UnderSpawn(const LevelLayout& level, const std::vector<Vec2i>& items) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < items.size() && i < 64; ++i) {
    const Vec2i offset = items[i] - level.Spawn;
    const auto area = DonutArea(level.SpawnOrientation);
    // The centre is tested apart from the cells DonutArea lists. An item at (4, 3) with the spawn
    // at (3, 3) has offset (1, 0) and counts if the area for that orientation contains it.
    if (offset == Vec2i{0, 0} || std::find(area.begin(), area.end(), offset) != area.end())
      bits |= std::uint64_t{1} << i;
  }
  return bits;
}

}  // namespace Tamber::Zemrold
