// Collecting by touch in real play: the donut's trigger picks up exactly the items on the
// cells its moves sweep, the wallets are credited at once and a restart takes back what
// the attempt collected.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/GamePlay.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelController.h"
#include "game/map/Diamond.h"
#include "game/map/Key.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/rules/DonutRules.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;

namespace {
/// Upright along x at (1, 2), rolling right along row 2 into the wall at (11, 2).
const std::vector<std::string> Corridor = {
    "............", "............", ".H.D.K.D.D.#", "............", "............",
};
}  // namespace

TEST(Collecting, ARestartAfterThreeDiamondsAndAKeyRestoresBothWallets) {
  Testing::GamePlay play;
  auto& diamonds = play.Get<DiamondsService>();
  auto& keys = play.Get<KeysService>();
  diamonds.SetAmount(10);
  keys.SetAmount(2);
  play.Build({"..........", ".H.D.K.D.D", ".........."});
  play.Mover().Move(DonutDirection::Right);  // rolls to (8, 2), over all four items
  play.FramesUntilStill();
  ASSERT_EQ(diamonds.Amount(), 13);
  ASSERT_EQ(keys.Amount(), 3);
  play.Get<LevelController>().RestartLevel();
  EXPECT_EQ(diamonds.Amount(), 10);
  EXPECT_EQ(keys.Amount(), 2);
}

TEST(Collecting, RollingOverDiamondsCollectsEachOnceInTheOrderReached) {
  Testing::GamePlay play;
  play.Build(Corridor);
  const std::vector<Diamond*> placed = play.Grid().GetAllElementsOfType<Diamond>();
  ASSERT_EQ(placed.size(), 3u);
  std::vector<Diamond*> order;
  int collectedSignals = 0;
  auto touched = play.Bus().Subscribe<DonutCollisionSignal>([&](const DonutCollisionSignal& s) {
    if (auto* d = dynamic_cast<Diamond*>(s.GameElement)) order.push_back(d);
  });
  auto collected = play.Bus().Subscribe<DonutDiamondCollectedSignal>([&] { ++collectedSignals; });
  play.Mover().Move(DonutDirection::Right);
  play.FramesUntilStill();
  // Map order is left to right: (3, 2), (7, 2), (9, 2).
  EXPECT_EQ(order, placed);
  EXPECT_EQ(collectedSignals, 3);
  for (Diamond* d : placed) EXPECT_FALSE(d->IsCollectable());

  // Back over the same cells: nothing is taken twice.
  play.Mover().Move(DonutDirection::Left);
  play.FramesUntilStill();
  EXPECT_EQ(collectedSignals, 3);
}

TEST(Collecting, TouchingAWallCollectsNothing) {
  Testing::GamePlay play;
  auto& diamonds = play.Get<DiamondsService>();
  auto& keys = play.Get<KeysService>();
  play.Build({"......", ".H..#.", "......"});
  std::vector<IGameElement*> touched;
  int collectedSignals = 0;
  auto touch = play.Bus().Subscribe<DonutCollisionSignal>(
      [&](const DonutCollisionSignal& s) { touched.push_back(s.GameElement); });
  auto collected = play.Bus().Subscribe<DonutDiamondCollectedSignal>([&] { ++collectedSignals; });
  const int d0 = diamonds.Amount(), k0 = keys.Amount();
  play.Mover().Move(DonutDirection::Right);  // one cell, then a quarter past into the wall
  play.FramesUntilStill();
  ASSERT_FALSE(touched.empty()) << "the glide's overshoot reaches the wall";
  for (IGameElement* e : touched) EXPECT_NE(dynamic_cast<Wall*>(e), nullptr);
  EXPECT_EQ(collectedSignals, 0);
  EXPECT_EQ(diamonds.Amount(), d0);
  EXPECT_EQ(keys.Amount(), k0);
}

// After every move of a random walk, the items taken are exactly the uncollected ones on
// the cells the rules say the move swept.
class SweptCells : public testing::TestWithParam<std::pair<bool, int>> {};

TEST_P(SweptCells, AreWhereTheTriggerCollects) {
  const auto [bonus, index] = GetParam();
  Testing::GamePlay play;
  const Map& map = bonus ? play.game.Maps().BonusMaps.Maps[index] : play.game.Maps().Maps.Maps[index];
  play.Get<MapGenerator>().GenerateMap(map.Elements, map.Size);
  play.Get<LevelDonutSpawner>().SpawnDonut();
  play.Bus().Fire<LevelCreatedSignal>();

  std::vector<GameElement*> items;
  for (Diamond* d : play.Grid().GetAllElementsOfType<Diamond>()) items.push_back(d);
  for (Key* k : play.Grid().GetAllElementsOfType<Key>()) items.push_back(k);
  auto collectable = [](GameElement* e) {
    if (auto* d = dynamic_cast<Diamond*>(e)) return d->IsCollectable();
    return dynamic_cast<Key*>(e)->IsCollectable();
  };

  std::mt19937 random(1234u + static_cast<unsigned>(index));
  for (int step = 0; step < 80 && play.Mover().MovementAllowed(); ++step) {
    const auto direction = static_cast<DonutDirection>(random() % 4);
    const DonutMove move =
        DonutRules::Move(play.Grid(), play.game.Donut().Position(), play.Mover().Orientation(), direction);
    std::set<GameElement*> expected, taken;
    for (GameElement* item : items) {
      if (!collectable(item)) continue;
      for (const Vec2i& cell : move.Swept)
        if (item->Position() == cell) expected.insert(item);
    }
    std::set<GameElement*> before;
    for (GameElement* item : items)
      if (collectable(item)) before.insert(item);
    play.Mover().Move(direction);
    play.FramesUntilStill();
    for (GameElement* item : before)
      if (!collectable(item)) taken.insert(item);
    ASSERT_EQ(taken, expected) << "move " << step << ": " << MoveKindName(move.Kind) << " to " << move.Centre.x << ", "
                               << move.Centre.y;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SweptCells,
                         testing::Values(std::pair{false, 4}, std::pair{false, 12}, std::pair{false, 27},
                                         std::pair{false, 39}, std::pair{true, 0}, std::pair{true, 3}));
