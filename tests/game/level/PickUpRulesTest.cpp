// In play, items are picked up by the donut's trigger volume as its view travels; the
// solver and the level tool count the cells each move of the rules sweeps. The two must
// agree, or a level the checker proved could be lost in play (or won too easily). Every
// shipped map is played through the real scene, its own solution and a random walk, and
// the items each move collects are compared with the cells the rules say it sweeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/GamePlay.h"
#include "game/donut/DonutSignals.h"
#include "game/donut/LevelSolver.h"
#include "game/map/Diamond.h"
#include "game/map/Key.h"
#include "game/map/LevelLayout.h"
#include "game/rules/DonutRules.h"
#include "game/rules/LevelWin.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;
using Items = std::vector<std::pair<int, int>>;

namespace {

/// Items each move picks up by the rules: lying items on the cells it sweeps, in sweep order.
std::vector<Items> ByRules(const LevelLayout& level, const std::vector<DonutDirection>& moves) {
  std::set<std::pair<int, int>> lying;
  for (const Vec2i& c : level.Diamonds) lying.insert({c.x, c.y});
  for (const Vec2i& c : level.Keys) lying.insert({c.x, c.y});
  Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  std::vector<Items> picked;
  for (DonutDirection d : moves) {
    const DonutMove move = DonutRules::Move(level, centre, orientation, d);
    Items items;
    for (const Vec2i& cell : move.Swept)
      if (lying.erase({cell.x, cell.y})) items.push_back({cell.x, cell.y});
    picked.push_back(items);
    centre = move.Centre;
    orientation = move.Orientation;
  }
  return picked;
}

/// Items each move picks up in the real scene, in the order the trigger volume touched them.
std::vector<Items> InPlay(const Map& map, const std::vector<DonutDirection>& moves) {
  // The board alone: the interface's screens play no part in what the donut touches.
  Testing::GamePlay play(nullptr, nullptr, /*screens=*/false);
  play.Build(map);
  Items touched;
  auto subscription = play.Bus().Subscribe<DonutCollisionSignal>([&](const DonutCollisionSignal& s) {
    auto* element = dynamic_cast<GameElement*>(s.GameElement);
    if (dynamic_cast<Diamond*>(element) || dynamic_cast<Key*>(element))
      touched.push_back({element->Position().x, element->Position().y});
  });
  std::vector<Items> picked;
  for (DonutDirection d : moves) {
    play.Mover().Move(d);
    play.FramesUntilStill();
    picked.push_back(touched);
    touched.clear();
  }
  return picked;
}

/// Moves of a random walk from the spawn that stops before a winning pose (which ends play).
std::vector<DonutDirection> RandomWalk(const LevelLayout& level, int length) {
  std::vector<DonutDirection> moves;
  Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  for (int i = 0; i < length; ++i) {
    const auto d = AllDonutDirections[static_cast<std::size_t>(Engine::Random::Range(0, 4))];
    const DonutMove move = DonutRules::Move(level, centre, orientation, d);
    if (LevelWin::IsWinningPose(level.Finish, move.Centre, move.Orientation)) break;
    moves.push_back(d);
    centre = move.Centre;
    orientation = move.Orientation;
  }
  return moves;
}

/// Within one move the footprint's cells have no order of their own; a roll's do.
std::vector<Items> Comparable(std::vector<Items> picked, const std::vector<DonutMoveKind>& kinds) {
  for (std::size_t i = 0; i < picked.size(); ++i)
    if (kinds[i] != DonutMoveKind::Roll) std::sort(picked[i].begin(), picked[i].end());
  return picked;
}

std::vector<DonutMoveKind> Kinds(const LevelLayout& level, const std::vector<DonutDirection>& moves) {
  std::vector<DonutMoveKind> kinds;
  Vec2i centre = level.Spawn;
  DonutOrientation orientation = level.SpawnOrientation;
  for (DonutDirection d : moves) {
    const DonutMove move = DonutRules::Move(level, centre, orientation, d);
    kinds.push_back(move.Kind);
    centre = move.Centre;
    orientation = move.Orientation;
  }
  return kinds;
}

}  // namespace

TEST(PickUps, TriggerVolumesAndSweptCellsCollectTheSameItemsInTheSameOrderOnEveryShippedMap) {
  const MapAssets maps = MapAssets::Load(*Testing::Assets());
  Engine::Random::Seed(7);
  std::vector<const Map*> all;
  for (const Map& m : maps.Maps.Maps) all.push_back(&m);
  for (const Map& m : maps.BonusMaps.Maps) all.push_back(&m);
  int collected = 0;
  for (const Map* map : all) {
    const LevelLayout level(*map, maps.Elements);
    const auto solution = level.Finish ? LevelSolver::ShortestSolution(level) : LevelSolver::CollectAllDiamonds(level);
    ASSERT_TRUE(solution) << map->File;
    for (const auto& moves : {*solution, RandomWalk(level, 24)}) {
      const auto kinds = Kinds(level, moves);
      const auto rules = Comparable(ByRules(level, moves), kinds);
      EXPECT_EQ(Comparable(InPlay(*map, moves), kinds), rules) << map->File;
      for (const Items& items : rules) collected += static_cast<int>(items.size());
    }
  }
  EXPECT_GT(collected, 100) << "the comparison saw items at all";
}
