// How a level is shown and which map it is: the camera over the grid, the frame around it,
// the walls' colour by level kind, and the map a level number plays, turned or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GamePlay.h"
#include "game/level/LevelCameraController.h"
#include "game/level/LevelColorizeSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelCreationController.h"
#include "game/map/Spawn.h"

using namespace Tamber;
using namespace Tamber::Zemrold;
using Engine::Vec2i;
using Engine::Vec3;

namespace {
void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
}  // namespace

TEST(LevelCamera, StandsOverTheGridsMiddleHighEnoughForItsWidthOrHeight) {
  const struct {
    Vec2i Size;
    Vec3 Camera;
  } cases[] = {
      {{7, 9}, {3, 12, 4}},   {{5, 12}, {2, 15, 5.5f}}, {{10, 10}, {4.5f, 16, 4.5f}},
      {{3, 4}, {1, 7, 1.5f}}, {{3, 0}, {1, 3, -0.5f}},  {{12, 5}, {5.5f, 20, 2}},
  };
  for (const auto& c : cases)
    ExpectNear(LevelCameraController::CameraPositionFor(c.Size), c.Camera,
               std::to_string(c.Size.x) + " x " + std::to_string(c.Size.y));
}

TEST(LevelCamera, IsPlacedWhenALevelIsCreated) {
  Testing::GamePlay play;
  auto& level = play.Get<LevelController>();
  const Map& map = play.Get<LevelCreationController>().GetMap(level.LevelNumber());
  ExpectNear(play.game.Camera().GetTransform().Position(), LevelCameraController::CameraPositionFor(map.Size), "");
}

TEST(MapFrame, TracesTheGridsOutlineForASevenByNineLevel) {
  Testing::GamePlay play;
  play.Build(std::vector<std::string>(9, "...S..."));
  play.Bus().Fire(LevelStateChangedSignal(LevelState::Created));
  const struct {
    const char* Slab;
    Vec3 Position;
  } slabs[] = {{"FrameLeft", {-5.5f, 0, 4.5f}},
               {"FrameRight", {11.5f, 0, 4.5f}},
               {"FrameBottom", {3, 0, -9.5f}},
               {"FrameTop", {3, 0, 17.5f}}};
  for (const auto& s : slabs) {
    Engine::GameObject* slab = play.game.Scene().Find(s.Slab);
    ASSERT_NE(slab, nullptr) << s.Slab;
    ExpectNear(slab->GetTransform().Position(), s.Position, s.Slab);
  }
  ExpectNear(play.game.Scene().Find("FrameLeft")->GetTransform().LocalScale(), {10, 2, 72}, "side slab");
  ExpectNear(play.game.Scene().Find("FrameTop")->GetTransform().LocalScale(), {7, 2, 18}, "end slab");
}

TEST(WallColour, IsTheDefaultOnRegularLevelsAndASpecialOneOnBonusLevelsForEveryWall) {
  Testing::GamePlay play;
  auto& settings = play.Get<const LevelColorizeSettings>();
  auto& level = play.Get<LevelController>();
  auto wallColour = [&] {
    Wall* wall = play.Grid().GetElementOfType<Wall>();
    return wall->Owner().GetComponentInChildren<Engine::MeshRenderer>(true)->ResolveColor(Floor::BaseColor);
  };
  ASSERT_FALSE(level.IsBonusLevel());
  EXPECT_EQ(wallColour(), settings.DefaultColor);

  level.SetLevelNumber(5);
  level.FinishLevel();
  level.CreateLevel();
  ASSERT_TRUE(level.IsBonusLevel());
  const Engine::Color special = wallColour();
  EXPECT_NE(std::find(settings.SpecialColors.begin(), settings.SpecialColors.end(), special),
            settings.SpecialColors.end());
  // One shared material: every wall and the frame wear it.
  for (Wall* wall : play.Grid().GetAllElementsOfType<Wall>())
    EXPECT_EQ(wall->Owner().GetComponentInChildren<Engine::MeshRenderer>(true)->SharedMaterial(),
              settings.WallMaterial);
  EXPECT_EQ(play.game.Scene().Find("FrameTop")->GetComponent<Engine::MeshRenderer>()->SharedMaterial(),
            settings.WallMaterial);

  level.FinishLevel();
  level.CreateLevel();
  ASSERT_FALSE(level.IsBonusLevel());
  EXPECT_EQ(wallColour(), settings.DefaultColor);
}

// --- Turning a map ----------------------------------------------------------------------------

TEST(LevelCreation, TurningAMapMovesEveryElementToTheOppositeCell) {
  Map map;
  map.Size = {5, 3};
  map.Elements = {{"Wall", 0, {0, 0}}, {"Spawn", 1, {3, 2}}, {"Floor", 2, {2, 1}}};
  const auto turned = LevelCreationController::FlipMap(map, MapFlipStrategy::Both);
  const std::vector<Map::ElementData> expected = {{"Wall", 0, {4, 2}}, {"Spawn", 1, {1, 0}}, {"Floor", 2, {2, 1}}};
  EXPECT_EQ(turned, expected);
  EXPECT_EQ(LevelCreationController::FlipMap(map, MapFlipStrategy::None), map.Elements);
  EXPECT_EQ(map.Elements[0].Position, (Vec2i{0, 0})) << "the authored map is left alone";
}

TEST(LevelCreation, ARepeatedLevelPlaysItsMapTurnedWithTheDonutOnTheTurnedSpawn) {
  Testing::GamePlay play;
  auto& level = play.Get<LevelController>();
  const auto& maps = play.game.Maps().Maps.Maps;
  const int count = static_cast<int>(maps.size());
  level.SetLevelNumber(2 * count);  // plays map 5 turned
  level.CreateLevel();
  const Map& map = maps[5];
  const auto spawn =
      std::find_if(map.Elements.begin(), map.Elements.end(), [](const auto& e) { return e.Name.starts_with("Spawn"); });
  ASSERT_NE(spawn, map.Elements.end());
  EXPECT_EQ(play.game.Donut().Position(), map.Size - Vec2i(1, 1) - spawn->Position);
  EXPECT_EQ(play.Grid().MapSize(), map.Size);
  EXPECT_EQ(play.Grid().AllMapElements().size(), map.Elements.size());
}
