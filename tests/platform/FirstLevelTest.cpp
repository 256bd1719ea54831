/*
 * Draws the first level off screen and compares pixels with the colours that the game's materials
 * and settings ask for. The fixture starts the real game with flat lighting; a test then takes a
 * picture with Frame, finds objects through Elements and looks up their place in the picture with
 * SeenAt. Expected colours are read from the running game, so a new palette does not break the
 * tests. Each picture also moves the game on by one step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OffscreenRender.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/level/LevelColorizeSettings.h"
#include "game/level/LevelController.h"
#include "game/look/Palette.h"
#include "game/map/Diamond.h"
#include "game/map/Floor.h"
#include "game/map/Meta.h"
#include "game/map/Wall.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinsService.h"
#include "support/DataDir.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Engine;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;
using Zemrold::GameScene;

namespace {
const PropertyId Base = MaterialProperty::ToId(MaterialProperty::BaseColor);
const PropertyId Accent = MaterialProperty::ToId(MaterialProperty::AccentColor);

// The game as the player starts it, drawn off screen under a light that leaves every surface
// its own colour, so pixels can be compared with the materials.
class FirstLevel : public OffscreenRender {
 protected:
  // The renderer is attached before Start, and the light can only be found after it, once the
  // scene has its objects. Zero intensity removes the directional part, and white ambient light
  // multiplies a surface's colour by one.
  void SetUp() override {
    OffscreenRender::SetUp();
    game.Loop().SetRenderer(renderer.get());
    game.Start();
    Light* light = game.Scene().Find("Light")->GetComponent<Light>();
    light->SetIntensity(0.0f);
    light->SetAmbient(Color::White());
  }

  // The capture has to be requested before the step, because the step draws and presents the frame
  // that fills the buffer.
  PixelBuffer Frame() {
    PixelBuffer pixels;
    renderer->CaptureNextPresent(&pixels);
    game.Step(1.0f / 60.0f);
    return pixels;
  }

  // Projects through the camera as it stands now, so the picture should be the latest frame; after
  // another step the camera may have moved. A smaller radius suits narrow surfaces, where a wide
  // one would take in their neighbours.
  Rgba8 SeenAt(const PixelBuffer& pixels, const Vec3& world, int radius = 3) {
    return DominantNear(pixels, Project(game.Camera(), world), radius);
  }

  // The pointers are borrowed from the scene, and inactive objects are left out. Call it again
  // after a level is rebuilt.
  template <class Element>
  std::vector<Element*> Elements() {
    std::vector<Element*> found;
    game.Scene().ForEachActive([&](GameObject& object) {
      if (auto* element = object.GetComponent<Element>()) found.push_back(element);
    });
    return found;
  }

  // The element's own object or one of its children must carry a MeshRenderer, since the result is
  // used without a null check.
  Color ColorOf(Component& element, PropertyId id) {
    return element.Owner().GetComponentInChildren<MeshRenderer>()->ResolveColor(id);
  }

  Zemrold::LevelController& Levels() { return game.SceneContext().Get<Zemrold::LevelController>(); }

  Tamber::Testing::TempDir dir;
  // Declared after dir, so the game is destroyed first, while its data folder still exists.
  GameScene game{{dir.Path(), false, Tamber::Testing::Assets()}};
};
}  // namespace

TEST_F(FirstLevel, ShowsTheDonutsIcingOnItsRingAndTheFloorThroughItsHole) {
  const PixelBuffer pixels = Frame();
  const Vec3 donut = game.Donut().GetTransform().Position();
  const auto& skin = game.SceneContext().Get<Zemrold::SkinsService>().CurrentSkin();
  const Rgba8 icing = ToRgba8(skin.Material()->GetColor(Accent));
  // The ring's top, on the side nearest the screen's middle (its tube's centre line).
  const float ring = skin.Shape().MajorRadius, tube = skin.Shape().MinorRadius;
  // The tube rests on the floor, so its centre is at height tube and its top at twice that. With a
  // ring radius of 1 and a tube of 0.3, the first sample is 1 to the right of the donut's centre
  // at height 0.6.
  for (const Vec3& side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
    const Rgba8 seen = SeenAt(pixels, Vec3(donut.x, tube, donut.z) + side * ring + Vec3(0, tube, 0));
    EXPECT_TRUE(Near(seen, icing, 4)) << "ring side " << side.x << "," << side.z << ": " << Describe(seen)
                                      << " instead of the icing " << Describe(icing);
  }
  // The wide tolerance of 40 demands a colour clearly unlike the icing, not just a slightly
  // different shade of it.
  const Rgba8 hole = SeenAt(pixels, {donut.x, 0, donut.z});
  EXPECT_FALSE(Near(hole, icing, 40)) << "the hole shows what lies under the donut";
}

TEST_F(FirstLevel, ShowsTheFloorInItsTwoTonesAndTheFinishInTheSkinsColour) {
  const PixelBuffer pixels = Frame();
  const Vec3 donut = game.Donut().GetTransform().Position();
  const auto finishes = Elements<Zemrold::Meta>();
  ASSERT_EQ(finishes.size(), 1u);
  const Vec3 finish = finishes.front()->GetTransform().Position();
  int checked = 0;
  for (Zemrold::Floor* floor : Elements<Zemrold::Floor>()) {
    const Vec3 at = floor->GetTransform().Position();
    if (std::abs(at.x - donut.x) < 2.5f && std::abs(at.z - donut.z) < 2.5f) continue;  // under the ring or its shadow
    bool nearItem = false;
    // Cells are 1 apart, so 1.1 covers the item's own cell and its side neighbours but not the
    // diagonal ones at about 1.41.
    for (auto* diamond : Elements<Zemrold::Diamond>())
      nearItem |= glm::distance(diamond->GetTransform().Position(), at) < 1.1f;  // its cell or a side neighbour
    if (nearItem || glm::distance(at, finish) < 0.5f) continue;
    // Comparing with 0 rather than 1 keeps this right for negative cells: cell (-1, 0) sums to -1,
    // and -1 % 2 is -1 in C++, which still counts as dark.
    const bool dark = (RoundToCell(at.x) + RoundToCell(at.z)) % 2 != 0;
    const Color base = ColorOf(*floor, Base);
    // A dark tile is its base colour moved towards black: a shade of 0.1 would leave 90 percent of
    // the base.
    const Color expected = dark ? Color::Lerp(Color::Black(), base, 1.0f - Zemrold::Palette::FloorCheckerShade) : base;
    // A quarter cell off the centre is still well inside the tile, whose edge is half a cell away.
    const Rgba8 seen = SeenAt(pixels, at + Vec3(0.25f, 0, 0.25f), 2);
    EXPECT_TRUE(Near(seen, ToRgba8(expected))) << "floor at " << at.x << "," << at.z << ": " << Describe(seen);
    ++checked;
  }
  // The skips above could leave no tile at all, and the loop would then pass without testing
  // anything.
  EXPECT_GT(checked, 3);

  const Color main = game.SceneContext().Get<Zemrold::SkinsService>().CurrentSkin().MainColor();
  // A point near the plate's corner, away from whatever stands in its middle, and just above the
  // floor.
  const Vec3 rim = finish + Vec3(0.4f, 0.02f, 0.4f);
  const Rgba8 seen = SeenAt(pixels, rim, 1);
  EXPECT_TRUE(Near(seen, ToRgba8(main), 4))
      << "finish plate " << Describe(seen) << " instead of the skin's " << Describe(ToRgba8(main));
}

TEST_F(FirstLevel, RestartingTheLevelDrawsTheSameImageAgain) {
  // Both pictures are taken one step after their level began, so they may only be equal if a
  // restart resets everything that shows. The comparison allows no difference in any pixel.
  const PixelBuffer first = Frame();
  Levels().RestartLevel();
  const PixelBuffer restarted = Frame();
  EXPECT_TRUE(first == restarted);
}

TEST_F(FirstLevel, ABonusLevelsWallsTakeOneOfTheSpecialColours) {
  Frame();
  // The sixth completed regular level is followed by a bonus level.
  Levels().SetLevelNumber(5);
  Levels().FinishLevel();
  Levels().CreateLevel();
  // The order above matters: finishing records the level as completed, and only the level created
  // after that can be the bonus one.
  ASSERT_TRUE(Levels().IsBonusLevel());
  // 40 frames of 1/60 second are about 0.67 seconds of game time.
  for (int frame = 0; frame < 40; ++frame) Frame();  // the result panel has faded away
  const PixelBuffer pixels = Frame();

  const auto walls = Elements<Zemrold::Wall>();
  ASSERT_FALSE(walls.empty());
  const Color shown = ColorOf(*walls.front(), Base);
  const auto& special = game.SceneContext().Get<const Zemrold::LevelColorizeSettings>().SpecialColors;
  EXPECT_NE(std::find(special.begin(), special.end(), shown), special.end());
  // The colour was read from the first wall only; checking the last one too shows that the level's
  // walls share it.
  for (Zemrold::Wall* wall : {walls.front(), walls.back()}) {
    const Rgba8 seen = SeenAt(pixels, wall->GetTransform().Position() + Vec3(0, 1, 0), 1);
    EXPECT_TRUE(Near(seen, ToRgba8(shown))) << Describe(seen) << " instead of " << Describe(ToRgba8(shown));
  }
}

TEST_F(FirstLevel, AFloorTilesOwnColourShowsOnThatTileOnly) {
  const Vec3 donut = game.Donut().GetTransform().Position();
  Zemrold::Floor* lit = nullptr;
  Zemrold::Floor* twin = nullptr;  // the same tone, two cells along
  for (Zemrold::Floor* floor : Elements<Zemrold::Floor>()) {
    const Vec3 at = floor->GetTransform().Position();
    if (glm::distance(at, donut) < 3.0f) continue;
    // Two cells along x change the sum of the cell numbers by 2, so the twin has the same tone and
    // differs only by the colour set below.
    for (Zemrold::Floor* other : Elements<Zemrold::Floor>())
      if (glm::distance(other->GetTransform().Position(), at + Vec3(2, 0, 0)) < 0.1f) lit = floor, twin = other;
    if (lit) break;
  }
  ASSERT_TRUE(lit && twin);
  const Color wave{0.99f, 0.82f, 0.35f, 1};
  lit->SetColor(wave);
  const auto tile = [&](const PixelBuffer& pixels, Zemrold::Floor* floor) {
    return SeenAt(pixels, floor->GetTransform().Position() + Vec3(0.25f, 0, 0.25f), 1);
  };
  const PixelBuffer waved = Frame();
  EXPECT_TRUE(Near(tile(waved, lit), ToRgba8(wave))) << Describe(tile(waved, lit));
  EXPECT_FALSE(Near(tile(waved, twin), ToRgba8(wave), 20)) << "the shared floor material must not change";
  lit->ResetColor();
  const PixelBuffer reset = Frame();
  // Exact equality needs no tolerance here: both tiles have the same tone again and are lit alike.
  EXPECT_EQ(tile(reset, lit), tile(reset, twin));
}
