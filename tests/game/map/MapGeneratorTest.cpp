// Building levels into the real scene: pooled walls, floors, diamonds and keys are reused
// from level to level, the finish and spawn are made anew, and every element stands on its
// cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/TriggerVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/GamePlay.h"
#include "game/map/Meta.h"
#include "game/map/Spawn.h"
#include "support/DataDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;

namespace {

// Largest by area; on a tie max_element keeps the first. The reference points into the given maps,
// and the regular list must not be empty, since the result is dereferenced unchecked.
const Map& LargestShippedMap(const MapAssets& maps) {
  return *std::max_element(maps.Maps.Maps.begin(), maps.Maps.Maps.end(),
                           [](const Map& a, const Map& b) { return a.Size.x * a.Size.y < b.Size.x * b.Size.y; });
}

struct PoolCounts {
  // Both arrays run in the order wall, floor, diamond, key, and the checks below index them by 0
  // to 3 in that order.
  std::size_t Total[4], Active[4];
  friend bool operator==(const PoolCounts& a, const PoolCounts& b) {
    // Totals are compared as well as active counts: an unchanged total shows that no pool had to
    // make another member.
    return std::equal(a.Total, a.Total + 4, b.Total) && std::equal(a.Active, a.Active + 4, b.Active);
  }
};
PoolCounts Pools(Testing::GamePlay& play) {
  auto& w = play.Get<Wall::Pool>();
  auto& f = play.Get<Floor::Pool>();
  auto& d = play.Get<Diamond::Pool>();
  auto& k = play.Get<Key::Pool>();
  return {{w.NumTotal(), f.NumTotal(), d.NumTotal(), k.NumTotal()},
          {w.NumActive(), f.NumActive(), d.NumActive(), k.NumActive()}};
}

std::size_t CountNamed(const Map& map, const std::string& name) {
  return std::count_if(map.Elements.begin(), map.Elements.end(), [&](const auto& e) { return e.Name == name; });
}

}  // namespace

TEST(MapGenerator, BuildingTheSameMapTwiceLeavesOneActiveSetAndMakesNoNewPooledElement) {
  Testing::GamePlay play;
  const Map& map = LargestShippedMap(play.game.Maps());
  auto& generator = play.Get<MapGenerator>();
  generator.GenerateMap(map.Elements, map.Size);
  const PoolCounts first = Pools(play);
  const std::vector<IGameElement*> firstSet = play.Grid().AllMapElements();

  generator.GenerateMap(map.Elements, map.Size);
  const PoolCounts second = Pools(play);
  EXPECT_EQ(first, second) << "every member came back before any was taken again";
  // Matching the map's own counts rules out walls of the first build staying active beside those
  // of the second.
  EXPECT_EQ(second.Active[0], CountNamed(map, "Wall"));
  EXPECT_EQ(second.Active[1], CountNamed(map, "Floor"));
  EXPECT_EQ(second.Active[2], CountNamed(map, "Diamond"));
  EXPECT_EQ(second.Active[3], CountNamed(map, "Key"));

  // The same pooled objects, each once, all shown; nothing of the first build left over.
  std::set<IGameElement*> pooledFirst, pooledSecond;
  for (IGameElement* e : firstSet)
    if (!dynamic_cast<Meta*>(e) && !dynamic_cast<Spawn*>(e)) pooledFirst.insert(e);
  for (IGameElement* e : play.Grid().AllMapElements()) {
    // Casting to a reference throws for an element that is not a GameElement, which fails the
    // test.
    auto& element = dynamic_cast<GameElement&>(*e);
    EXPECT_TRUE(element.Owner().ActiveSelf());
    // The finish and spawn are new objects after each build, so keeping them in would make the two
    // sets differ.
    if (!dynamic_cast<Meta*>(e) && !dynamic_cast<Spawn*>(e)) pooledSecond.insert(e);
  }
  EXPECT_EQ(pooledFirst, pooledSecond);
  // The set holds distinct objects, so a size equal to the sum shows that no single object stands
  // in for two elements.
  EXPECT_EQ(pooledSecond.size(), second.Active[0] + second.Active[1] + second.Active[2] + second.Active[3]);
}

TEST(MapGenerator, ThePreviousFinishIsDestroyedAndANewOneMade) {
  Testing::GamePlay play;
  const std::vector<std::string> level = {"#####", "#.F.#", "#...#", "#.S.#", "#####"};
  play.Build(level);
  Meta* old = play.Grid().GetElementOfType<Meta>();
  // The raw pointer serves only as an address to compare later. This reference can still be asked
  // after the rebuild whether its object is alive.
  Engine::ObjectRef<Meta> before(old);
  ASSERT_TRUE(before);
  // Taken with one complete level in the scene, as the figure the rebuilt level has to match.
  const std::size_t objects = play.game.Scene().ObjectCount();
  play.Build(level);
  EXPECT_FALSE(before) << "the old finish is gone";
  Meta* after = play.Grid().GetElementOfType<Meta>();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, old);
  EXPECT_FALSE(after->Owner().IsDestroyed());
  // The rebuild gets one frame to settle before the objects are counted.
  play.Frames(1);
  EXPECT_EQ(play.game.Scene().ObjectCount(), objects) << "one finish and one spawn per level, no more";
  // F is in the second of five rows, which is y = 3 counted from the bottom.
  EXPECT_EQ(play.Grid().GetCell({2, 3})->GameElement(), after) << "the new finish blocks its cell";
}

TEST(MapGenerator, AFloorAndADiamondOnOneCellAreBothPlacedAndNeitherIsInTheGrid) {
  Testing::GamePlay play;
  // D in the second of four rows is cell (2, 2), and that cell gets a floor as well as the
  // diamond.
  play.Build({".....", "..D..", ".....", "S...."});
  auto diamonds = play.Grid().GetAllElementsOfType<Diamond>();
  ASSERT_EQ(diamonds.size(), 1u);
  const Vec2i cell = diamonds[0]->Position();
  EXPECT_EQ(cell, (Vec2i{2, 2}));
  auto floors = play.Grid().GetAllElementsOfType<Floor>();
  auto under = std::find_if(floors.begin(), floors.end(), [&](Floor* f) { return f->Position() == cell; });
  ASSERT_NE(under, floors.end());
  EXPECT_EQ((*under)->GetTransform().Position(), diamonds[0]->GetTransform().Position());
  // Both elements are listed for the level, yet neither takes the cell, unlike a wall or a finish.
  EXPECT_FALSE(play.Grid().GetCell(cell)->IsTaken());
}

TEST(MapGenerator, AReusedDiamondComesBackUprightFullSizeCollectableAndStill) {
  Testing::GamePlay play;
  // Rising onto the rim to the right sweeps the diamond at (3, 2).
  const std::vector<std::string> level = {"......", "......", ".S.D..", "......", "......"};
  play.Build(level);
  Diamond* diamond = play.Grid().GetElementOfType<Diamond>();
  play.Mover().Move(DonutDirection::Right);
  play.FramesUntilStill();
  // These three checks set the scene: the diamond is collected, still shown and already turned.
  // Without them the reset checked below could pass on a diamond that had never changed.
  ASSERT_FALSE(diamond->IsCollectable());
  ASSERT_TRUE(diamond->Owner().ActiveSelf()) << "still on its way to the counter";
  ASSERT_NE(diamond->GetTransform().Rotation(), Engine::Quat::Identity());

  play.Build(level);  // back to the pool mid-flight, then taken again
  // It has to be the very same object, since a newly made diamond would meet the following checks
  // without any reset.
  ASSERT_EQ(play.Grid().GetElementOfType<Diamond>(), diamond);
  Engine::Transform& t = diamond->GetTransform();
  EXPECT_EQ(t.LocalScale(), Engine::Vec3(1.0f));
  EXPECT_EQ(t.Rotation(), Engine::Quat::Identity());
  // A cell's y becomes world z, so cell (3, 2) stands at (3, 0, 2).
  EXPECT_EQ(t.Position(), Engine::Vec3(3, 0, 2));
  EXPECT_TRUE(diamond->IsCollectable());
  EXPECT_EQ(play.game.Tweens().ActiveCount(), 0u) << "neither its flight nor its turn runs on";
  // Leaves time for a leftover flight or callback to move, hide or collect the diamond again.
  play.Frames(180);
  EXPECT_TRUE(diamond->Owner().ActiveSelf());
  EXPECT_EQ(t.Position(), Engine::Vec3(3, 0, 2));
  EXPECT_TRUE(diamond->IsCollectable());
}

TEST(MapGenerator, AnotherTileNameWithAWallTemplateGivesAMemberOfTheWallPool) {
  // The shipped assets plus a low wall of its own look.
  Testing::TempDir assets;
  std::filesystem::copy(Testing::AssetsDir(), assets.Path(), std::filesystem::copy_options::recursive);
  std::string catalogue = *assets.Read("elements.json");
  const std::string low =
      R"({"tile": "LowWall", "kind": "Wall", "mesh": "tile", "material": "low_wall", "color": [1, 0, 0, 1],)"
      R"( "collider": {"shape": "box", "size": [1, 1, 1], "trigger": false}},)";
  // The first brace after the first bracket opens the first entry of the list; a plain search for
  // a brace would find the one around the whole document. The new entry ends in a comma, so the
  // list stays valid with the old entries after it.
  catalogue.insert(catalogue.find('{', catalogue.find('[')), low + "\n    ");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game loads it.
  std::ofstream(assets / "elements.json") << catalogue;

  Testing::GamePlay play(Testing::Assets(assets.Path()));
  auto& walls = play.Get<Wall::Pool>();
  // A build with a single floor gives the baseline, so the one extra active wall after the next
  // build can come only from LowWall.
  play.Get<MapGenerator>().GenerateMap({{"Floor", 0, {0, 0}}}, {3, 3});
  const std::size_t active = walls.NumActive();
  play.Get<MapGenerator>().GenerateMap({{"Floor", 0, {0, 0}}, {"LowWall", 1, {1, 1}}}, {3, 3});
  EXPECT_EQ(walls.NumActive(), active + 1);
  // The wall takes its cell, so it is found through the cell itself.
  auto* wall = dynamic_cast<Wall*>(play.Grid().GetCell({1, 1})->GameElement());
  ASSERT_NE(wall, nullptr);
  // Made from the pool's own template: the wall's mesh and material, not the low wall's.
  EXPECT_EQ(wall->Owner().Name(), "Wall");
  auto* renderer = wall->Owner().GetComponentInChildren<Engine::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->SharedMaterial()->Name(), "wall");
}

TEST(GameElement, ReadsItsCellFromTheWorldPositionWithHalvesGoingToTheEvenCell) {
  Engine::Scene scene;
  auto& element = scene.CreateObject("element").AddComponent<GameElement>();
  const struct {
    Engine::Vec3 World;
    Vec2i Cell;
  } cases[] = {{{2.5f, 0, 3.5f}, {2, 4}}, {{-0.5f, 0, 0.5f}, {0, 0}}, {{1.49f, 7, 2.51f}, {1, 3}}};
  for (const auto& c : cases) {
    element.GetTransform().SetPosition(c.World);
    EXPECT_EQ(element.Position(), c.Cell) << c.World.x << ", " << c.World.z;
  }
}
