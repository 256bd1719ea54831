/*
 * Draws a small sample level offscreen and checks the pixels read back, along with the renderer's
 * counts of built shader programs and surface draw calls. The fixture gives each test a fresh
 * scene, look and stage; a test changes them, draws, and looks at the pixels where chosen world
 * points land through a camera. Where a pixel must equal a material's colour the light is
 * flattened first, since the sun would shade it. Frame order matters in the later tests: a still
 * board is drawn, then kept, then copied, so the frame a check follows decides what it proves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OffscreenRender.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/look/LookLibrary.h"
#include "game/look/Palette.h"
#include "platform/GlRenderTexture.h"
#include "platform/GlSurface.h"
#include "support/SampleStage.h"

using namespace Tamber;
using namespace Tamber::Engine;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;
using Tamber::Testing::SampleStage;
using Zemrold::LookLibrary;
using Zemrold::Palette;

namespace {
// The checker's darker tone is the floor colour scaled towards black: a shade of 0.1, for
// instance, would leave 90% of each channel.
const Color FloorDark = Color::Lerp(Color::Black(), Palette::Floor, 1.0f - Palette::FloorCheckerShade);

// Light that leaves every surface its own colour, so a pixel can be compared with a material.
void FlattenLight(Scene& scene) {
  // The scene must already hold an object named "Sun" with a Light, because both lookups are
  // dereferenced at once. With no sunlight and white ambient light, a surface's colour is
  // multiplied by one.
  Light& sun = *scene.Find("Sun")->GetComponent<Light>();
  sun.SetIntensity(0.0f);
  sun.SetAmbient(Color::White());
}

// GoogleTest constructs this fixture anew for every test, so a test may recolour a shared material
// or move the donut without putting it back.
class Renderer : public OffscreenRender {
 protected:
  Scene scene;
  LookLibrary look;
  // Must stay below scene and look: members are initialised in the order they are declared, and
  // Build needs both of them alive.
  SampleStage::Objects stage = SampleStage::Build(scene, look);
};
}  // namespace

TEST_F(Renderer, ShowsEachThingInItsOwnColourWhereItStands) {
  FlattenLight(scene);
  // Without this the donut's own soft shadow would darken the floor seen through its hole, and
  // that case below expects the plain tile colour.
  stage.Donut->GetComponent<MeshRenderer>()->SetShadowRadius(0.0f);
  const Vec3 donut = stage.Donut->GetTransform().Position();
  struct Case {
    const char* what;
    Vec3 world;
    Color expected;
  };
  // The heights lift each point onto the surface the camera sees, such as 0.5 for a wall's top.
  // Floor tiles alternate by the parity of x + z: (1, 3) adds up to 4 and is light, (1, 4) adds up
  // to 5 and is dark.
  const Case cases[] = {
      {"light floor tile", {1, 0, 3}, Palette::Floor},
      {"dark floor tile", {1, 0, 4}, FloorDark},
      {"wall top", {0, 0.5f, 4}, Palette::Wall},
      {"diamond", stage.Diamond->GetTransform().Position() + Vec3(0, 0.14f, 0), Palette::Diamond},
      {"donut's icing on its ring", donut + Vec3(1.05f, 0.45f, 0), Palette::Icing},
      {"floor through the donut's hole", {donut.x, 0, donut.z}, FloorDark},
      {"finish disc", stage.Finish->GetTransform().Position() + Vec3(0, 0.04f, 0), Palette::FinishDisc},
      {"finish plate's rim", stage.Finish->GetTransform().Position() + Vec3(0.4f, 0, 0), Palette::Icing},
  };
  const PixelBuffer pixels = Draw(scene);
  for (const Case& c : cases) {
    const Rgba8 seen = DominantNear(pixels, Project(*stage.Camera, c.world));
    EXPECT_TRUE(Near(seen, ToRgba8(c.expected)))
        << c.what << ": saw " << Describe(seen) << ", expected " << Describe(ToRgba8(c.expected));
  }
}

TEST_F(Renderer, AnOverrideColoursItsOwnTileOnlyAndASharedMaterialColoursEveryWall) {
  FlattenLight(scene);
  const Color flash{0.95f, 0.25f, 0.3f, 1}, bonus{0.7f, 0.5f, 0.9f, 1};
  // (2, 4) and (4, 4) are both light tiles of the one floor material.
  PropertyBlock block;
  block.SetColor(MaterialProperty::BaseColor, flash);
  // The block belongs to this one tile's renderer, while the next line edits the material that all
  // walls share. The two must not be swapped, or the neighbouring tile at (4, 4) would change
  // colour too.
  SampleStage::FloorAt(scene, {2, 4})->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  look.FindMaterial("wall")->SetColor(MaterialProperty::BaseColor, bonus);

  const PixelBuffer pixels = Draw(scene);
  const auto at = [&](Vec3 world) { return DominantNear(pixels, Project(*stage.Camera, world)); };
  EXPECT_TRUE(Near(at({2, 0, 4}), ToRgba8(flash))) << Describe(at({2, 0, 4}));
  EXPECT_TRUE(Near(at({4, 0, 4}), ToRgba8(Palette::Floor))) << Describe(at({4, 0, 4}));
  // Two opposite corners of the board stand for every wall: both must have followed the one
  // material.
  EXPECT_TRUE(Near(at({0, 0.5f, 0}), ToRgba8(bonus))) << Describe(at({0, 0.5f, 0}));
  EXPECT_TRUE(Near(at({6, 0.5f, 8}), ToRgba8(bonus))) << Describe(at({6, 0.5f, 8}));
}

TEST_F(Renderer, ASoftShadowDarkensTheFloorUnderTheDonutAndTheItemsOnly) {
  FlattenLight(scene);
  const PixelBuffer pixels = Draw(scene);
  const auto at = [&](Vec3 world) { return DominantNear(pixels, Project(*stage.Camera, world), 1); };
  // This tile is checked against the plain floor colour first, which shows that shadows stay local
  // and do not simply dim the whole floor.
  const Rgba8 open = at({2, 0, 4});  // light tone, far from everything that casts a shadow
  EXPECT_TRUE(Near(open, ToRgba8(Palette::Floor))) << Describe(open);
  struct Case {
    const char* what;
    Vec3 floor;
    Rgba8 unshadowed;
  };
  const Vec3 donut = stage.Donut->GetTransform().Position(), diamond = stage.Diamond->GetTransform().Position();
  for (const Case& c :
       {Case{"through the donut's hole", {donut.x, 0, donut.z}, ToRgba8(FloorDark)},
        Case{"beside the diamond", {diamond.x + 0.34f, 0, diamond.z - 0.15f}, ToRgba8(Palette::Floor)}}) {
    const Rgba8 seen = at(c.floor);
    // The three channels are added up and must fall by more than 15, so by over 5 a channel on
    // average. That is a margin rounding cannot reach, while the shadow's exact strength stays
    // free to change.
    EXPECT_LT(seen.r + seen.g + seen.b, c.unshadowed.r + c.unshadowed.g + c.unshadowed.b - 15)
        << c.what << ": " << Describe(seen);
  }
}

TEST_F(Renderer, BoardFirstShowsTheSurfacesAloneAndShadowsAndTheInterfaceFromTheSecondFrame) {
  FlattenLight(scene);
  // A new renderer is needed because the mode concerns the very first frame, and the program
  // counts below have to start from nothing.
  renderer = std::make_unique<GlRenderer>(*window);
  renderer->SetBoardFirst(true);
  const Vec3 donut = stage.Donut->GetTransform().Position();
  const auto hole = [&](const PixelBuffer& pixels) {
    return DominantNear(pixels, Project(*stage.Camera, {donut.x, 0, donut.z}), 1);
  };
  // The list is built once and both frames submit it unchanged, so any difference between them
  // comes from the renderer and not from the scene.
  Engine::DrawListBuilder::Build(scene, list);
  list.UiScreenSize = {Width, Height};
  list.AddUiQuad({{0, 0}, {40, 40}, {0, 0}, {1, 1}, Color{1, 0, 0, 1}});  // a red corner
  const auto draw = [&] {
    renderer->Render(list);
    // The frame is read before Present, since OpenGL leaves the back buffer's contents undefined
    // after a swap.
    PixelBuffer pixels = renderer->ReadFrame();
    renderer->Present();
    return pixels;
  };
  renderer->PrepareBoardFirst();  // as the program does while the game is built
  EXPECT_EQ(renderer->BuiltPrograms(), 1);
  const PixelBuffer first = draw();
  // The count stays at 1 across the first frame. A second program here would mean that the frame
  // had to wait for a compile, which preparing ahead is there to avoid.
  EXPECT_EQ(renderer->BuiltPrograms(), 1) << "the prepared shader draws the whole board";
  EXPECT_EQ(renderer->TakeError(), 0u);
  EXPECT_FALSE(Near(first.At(10, 10), ToRgba8({1, 0, 0, 1}))) << "no interface yet";
  const PixelBuffer second = draw();
  EXPECT_TRUE(Near(second.At(10, 10), ToRgba8({1, 0, 0, 1}))) << Describe(second.At(10, 10));
  EXPECT_LT(hole(second).r + hole(second).g + hole(second).b, hole(first).r + hole(first).g + hole(first).b - 15)
      << "the donut's shadow joins in the second frame";
}

TEST_F(Renderer, DrawingTheSameLevelAgainGivesTheSamePixels) {
  const PixelBuffer first = Draw(scene);
  EXPECT_EQ(renderer->TakeError(), 0u) << "a frame must leave OpenGL without an error";
  const PixelBuffer again = Draw(scene);
  // The second level shares only the look, and its objects are all new. Comparing with the same
  // scene drawn twice catches state left over from a frame; comparing with this one catches a
  // picture that depends on which objects were built, or when.
  Scene rebuilt;
  SampleStage::Build(rebuilt, look);
  const PixelBuffer fresh = Draw(rebuilt);
  ASSERT_EQ(first.Width(), Width);
  ASSERT_EQ(first.Height(), Height);
  EXPECT_TRUE(first == again);
  EXPECT_TRUE(first == fresh) << "a level built again must look exactly the same";
  // And the picture is not trivially blank: the donut's icing is on it.
  EXPECT_FALSE(
      Near(DominantNear(first, Project(*stage.Camera, stage.Donut->GetTransform().Position() + Vec3(1.05f, 0.45f, 0))),
           ToRgba8(Palette::Background)));
}

TEST_F(Renderer, DrawsASceneIntoATextureThroughAnyCamera) {
  // An icon: the donut alone, seen from above, into a small square picture.
  Scene icon;
  // The light is created before FlattenLight runs, because that function looks it up by name.
  icon.CreateObject("Sun").AddComponent<Light>();
  FlattenLight(icon);
  GameObject& donut = icon.CreateObject("Donut");
  donut.AddComponent<MeshRenderer>(look.FindMesh("donut"), look.FindMaterial("donut_default"));
  GameObject& eye = icon.CreateObject("IconCamera");
  eye.GetTransform().SetPosition({0, 5, 0});
  eye.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetBackground(Palette::Background);
  // The aspect has to match the square 96 by 96 target, or the donut would come out stretched.
  camera.SetAspect(1.0f);

  GlRenderTexture target(96, 96);
  Engine::DrawListBuilder::Build(icon, camera, list);
  renderer->RenderToTexture(list, target);
  const PixelBuffer pixels = target.ReadPixels();
  ASSERT_EQ(pixels.Width(), 96);
  // The donut lies at the origin straight below the camera, so its hole falls on the centre pixel.
  // This scene has no floor, so the background shows through.
  EXPECT_TRUE(Near(DominantNear(pixels, {48, 48}), ToRgba8(Palette::Background))) << "the hole";
  // Given the target's size, the camera returns the point in the texture's pixels, so it can be
  // used as a pixel position directly.
  const Vec3 ring = camera.WorldToViewportPoint({1.05f, 0.45f, 0}, {96, 96});
  const Rgba8 icing = DominantNear(pixels, {static_cast<int>(ring.x), static_cast<int>(ring.y)}, 2);
  EXPECT_TRUE(Near(icing, ToRgba8(Palette::Icing))) << Describe(icing);
  EXPECT_TRUE(Near(pixels.At(2, 2), ToRgba8(Palette::Background)));
}

TEST_F(Renderer, ADiamondGlintsAsItTurns) {
  // Its facets catch the sun at some angles and not at others: the brightest pixel on the
  // gem swings as it turns, and at best it flashes nearly white.
  const Vec2i centre = Project(*stage.Camera, stage.Diamond->GetTransform().Position());
  // Each starts at the opposite extreme, 765 being the largest sum of three channels, so the first
  // step sets both. The light is left unflattened in this test because the glint comes from the
  // sun.
  int dullest = 255 * 3, brightest = 0;
  for (int step = 0; step < 12; ++step) {
    stage.Diamond->GetTransform().SetRotation(Quat::Euler(10.0f * step, 7.5f * step, 0));
    const PixelBuffer pixels = Draw(scene);
    int best = 0;
    // Searches the 25 by 25 pixels around the gem's centre, because the facet that flashes moves
    // about as the gem turns.
    for (int y = centre.y - 12; y <= centre.y + 12; ++y)
      for (int x = centre.x - 12; x <= centre.x + 12; ++x) {
        const Rgba8 c = pixels.At(x, y);
        best = std::max(best, c.r + c.g + c.b);
      }
    dullest = std::min(dullest, best);
    brightest = std::max(brightest, best);
  }
  // White adds up to 765, so the best flash must pass 720, an average above 240 a channel. The
  // swing is checked separately, since a gem that was always white would pass this line alone.
  EXPECT_GT(brightest, 3 * 240);
  EXPECT_GT(brightest - dullest, 60);
}

TEST_F(Renderer, SeeThroughDustLetsTheFloorShowThrough) {
  FlattenLight(scene);
  const Color dust{0.2f, 0.3f, 0.9f, 0.5f};
  auto material = std::make_shared<Material>("dust");
  material->SetColor(MaterialProperty::BaseColor, dust);
  GameObject& puff = scene.CreateObject("Dust");
  puff.GetTransform().SetPosition({2, 0.3f, 4});
  puff.AddComponent<MeshRenderer>(look.FindMesh("dust"), material);

  // Where only the puff's main ball covers the floor: one layer of dust.
  const Rgba8 seen = DominantNear(Draw(scene), Project(*stage.Camera, {2, 0.6f, 4.35f}), 1);
  // One layer at alpha 0.5 gives half floor and half dust. Where two balls overlapped, the dust
  // would cover 1 - 0.5 * 0.5 = 75%, which is why the sampled point has to lie under a single one.
  const Color half = Color::Lerp(Palette::Floor, dust, 0.5f);
  EXPECT_TRUE(Near(seen, ToRgba8(half), 4)) << Describe(seen) << " instead of " << Describe(ToRgba8(half));
}

TEST_F(Renderer, DrawsNothingForAnInactiveObjectOrADisabledRenderer) {
  // Pools keep spent diamonds and keys as inactive objects; they must not show.
  FlattenLight(scene);
  const auto hide = std::initializer_list<std::function<void()>>{
      [&] { stage.Diamond->SetActive(false); },
      [&] { stage.Diamond->GetComponent<MeshRenderer>()->SetEnabled(false); }};
  for (const auto& hideIt : hide) {
    // Both switches are turned back on before each way of hiding. Otherwise the second pass would
    // find the diamond still inactive from the first and would prove nothing about the disabled
    // renderer.
    stage.Diamond->SetActive(true);
    stage.Diamond->GetComponent<MeshRenderer>()->SetEnabled(true);
    hideIt();
    const Rgba8 seen = DominantNear(Draw(scene), Project(*stage.Camera, stage.Diamond->GetTransform().Position()), 2);
    const Vec2i cell = CellOf(stage.Diamond->GetTransform().Position());
    // The expected floor follows from the diamond's cell, so the test still holds if the sample
    // stage moves it: an odd x + y means a dark tile.
    const Color floor = (cell.x + cell.y) % 2 ? FloorDark : Palette::Floor;
    EXPECT_TRUE(Near(seen, ToRgba8(floor))) << Describe(seen) << ": the floor, without the diamond or its shadow";
  }
}

// A software renderer takes the lean path (matte light at the corners, nearest first); it
// must show the picture a graphics card shows: the same on every flat face, differing only
// where the light bends round a rounded edge.
TEST_F(Renderer, TheLeanPathForSoftwareRenderersShowsWhatTheFullPathShows) {
  EXPECT_EQ(renderer->DrawingPath(), GlRenderer::Path::Lean) << "Mesa's llvmpipe draws these tests";
  // The path is forced here, as the renderer would pick the lean one by itself and the test would
  // compare that path with itself.
  renderer = std::make_unique<GlRenderer>(*window, GlRenderer::Path::Full);
  const PixelBuffer full = Draw(scene);
  renderer = std::make_unique<GlRenderer>(*window, GlRenderer::Path::Lean);
  const PixelBuffer lean = Draw(scene);
  EXPECT_EQ(renderer->TakeError(), 0u);
  // The largest gap in any one channel, so that a shift in hue cannot be averaged away by channels
  // that agree.
  const auto difference = [&](int x, int y) {
    const Rgba8 a = full.At(x, y), b = lean.At(x, y);
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  };
  int differing = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) differing += difference(x, y) > 2 ? 1 : 0;
  EXPECT_LT(differing, Width * Height / 10) << "rounded edges are a few pixels wide";
  // Flat faces: every floor tile's top, the walls' tops, the frame beside the board.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x) {
      // The bracket is 1 on the border cells and 0 inside, which puts the point on a wall's top or
      // on the floor: cell (0, 3) gives (0.3, 0.5, 3.3) and cell (2, 3) gives (2.3, 0, 3.3).
      const Vec2i at = Project(
          *stage.Camera,
          {static_cast<float>(x) + 0.3f, 0.5f * (x == 0 || y == 0 || x == 6 || y == 8), static_cast<float>(y) + 0.3f});
      EXPECT_LE(difference(at.x, at.y), 1) << "cell " << x << ", " << y;
    }
  const Vec2i frame = Project(*stage.Camera, {-1.5f, 0.0f, 4.0f});
  EXPECT_LE(difference(frame.x, frame.y), 1) << "the frame";
}

TEST_F(Renderer, CompilesOnlyWhatTheFirstFramesDrawAndTheRestOneAFrameOnceTheyAreShown) {
  renderer = std::make_unique<GlRenderer>(*window);
  EXPECT_EQ(renderer->BuiltPrograms(), 0);
  Engine::DrawListBuilder::Build(scene, list);
  renderer->Render(list);
  EXPECT_EQ(renderer->BuiltPrograms(), 3) << "matte, shaded and shadow; no canvas on this level";
  renderer->Present();
  EXPECT_EQ(renderer->BuiltPrograms(), 3) << "a run of one frame compiles no more";
  renderer->Render(list);
  renderer->Present();
  EXPECT_EQ(renderer->BuiltPrograms(), 3) << "nor does the whole picture's frame";
  // With the two frames above this makes 24. Only the total is pinned, one more program by the
  // end, and not the frame in which it is compiled.
  for (int frame = 0; frame < 22; ++frame) {
    renderer->Render(list);
    renderer->Present();
  }
  EXPECT_EQ(renderer->BuiltPrograms(), 4);
  EXPECT_EQ(renderer->TakeError(), 0u);
}

TEST_F(Renderer, ABoardStandingStillIsDrawnOnceThenCopiedAndDrawnAnewAsSoonAsItChanges) {
  Open({Width, Height, false, true, false, 0});  // a copy gives back only a single-sampled window's pixels
  const auto Move = [](Transform& t, const Vec3& by) { t.SetPosition(t.Position() + by); };
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes pile up, as none is undone. That is harmless because each case takes its own still
  // picture just before its change.
  const std::vector<Case> cases{
      {"the donut moves",
       [&] {
         Move(stage.Donut->GetTransform(), {1, 0, 0});
       }},
      {"a wall is recoloured",
       [&] {
         PropertyBlock block;
         block.SetColor(MaterialProperty::BaseColor, Color{1, 0, 0, 1});
         stage.Wall->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
       }},
      {"the wall's material turns glossy",
       [&] { stage.Wall->GetComponent<MeshRenderer>()->SharedMaterial()->SetShading(Shading::Glossy); }},
      {"the key is hidden", [&] { stage.Key->SetActive(false); }},
      {"the camera moves",
       [&] {
         Move(stage.Camera->GetTransform(), {0, 1, 0});
       }},
  };
  DrawUntilWarmedUp(scene);
  // Moving the donut forces the next frame to draw the board afresh into the window. The frame
  // after it finds nothing changed and draws the picture to keep, so the two ways of drawing can
  // be compared.
  Move(stage.Donut->GetTransform(), {0, 0, 1});
  const PixelBuffer drawn = Draw(scene);
  EXPECT_GT(renderer->SurfaceDrawCalls(), 0);
  // Drawn into a picture of its own rather than the window, a pixel or two at an edge may
  // come out a shade apart, once.
  EXPECT_LE(PixelsApart(Draw(scene), drawn), 8) << "the kept picture is the one drawn into the window";
  for (const Case& c : cases) {
    const PixelBuffer kept = Draw(scene);
    // After a change one frame draws into the window and the next draws the picture to keep, so
    // this second still frame is the first that must be a pure copy.
    const PixelBuffer copied = Draw(scene);
    EXPECT_EQ(renderer->SurfaceDrawCalls(), 0) << c.what << ": standing still, the board is only copied";
    EXPECT_TRUE(copied == kept) << c.what;
    c.change();
    const PixelBuffer changed = Draw(scene);
    EXPECT_GT(renderer->SurfaceDrawCalls(), 0) << c.what;
    EXPECT_FALSE(changed == copied) << c.what << " shows at once";
  }
  EXPECT_EQ(renderer->TakeError(), 0u);
}

TEST_F(Renderer, UnderAScreenFadingInAMovingBoardStandsStillOnceTheBackdropIsHalfOpaqueAndMovesAgainAsItFadesOut) {
  Open({Width, Height, false, true, false, 0});
  DrawUntilWarmedUp(scene);
  // The game's frame with a screen over it: its backdrop over the whole window, then a red
  // panel down its left side. Beneath, the key never stands still (as a finish wave's tiles
  // hop), by too little to see.
  Transform& key = stage.Key->GetTransform();
  const auto drawVeiled = [&](float alpha) {
    // The nudge makes the board differ in every frame. A copy can then only come from the rule
    // about the backdrop, never from the board standing still.
    key.SetPosition(key.Position() + Vec3(0.0f, 0.0f, 1e-4f));
    DrawListBuilder::Build(scene, list);
    list.UiScreenSize = {Width, Height};
    list.AddUiQuad({{0, 0}, {Width, Height}, {0, 0}, {1, 1}, Color{0.1f, 0.2f, 0.3f, alpha}, UiShape::Box});
    list.AddUiQuad({{0, 0}, {100, Height}, {0, 0}, {1, 1}, Color{1, 0, 0, 1}, UiShape::Box});
    renderer->Render(list);
    PixelBuffer pixels = renderer->ReadFrame();
    renderer->Present();
    return pixels;
  };
  const Vec3 from = stage.Donut->GetTransform().Position();
  const Vec2i donut = Project(*stage.Camera, from);
  const PixelBuffer first = drawVeiled(0.5f);
  const PixelBuffer drawn = drawVeiled(0.5f);  // seen twice, no less opaque: kept
  EXPECT_GT(renderer->SurfaceDrawCalls(), 0);
  EXPECT_LE(PixelsApart(drawn, first), 8) << "kept, the frame shows what it shows drawn";
  // Moved while the veil holds at 0.5, so the next frame tells the two cases apart: a copy shows
  // the donut in its old place, a live drawing in its new one.
  stage.Donut->GetTransform().SetPosition(from + Vec3(2, 0, 0));
  const PixelBuffer copied = drawVeiled(0.5f);
  EXPECT_EQ(renderer->SurfaceDrawCalls(), 0) << "copied: the donut that moved beneath stands where it was";
  EXPECT_LE(PixelsApart(copied, drawn), 8);
  EXPECT_TRUE(Near(copied.At(50, 50), {255, 0, 0, 255})) << "the screen above is drawn";
  // An alpha of 0.45 is both below one half and lower than the frame before, so the kept picture
  // must be dropped and the donut's move becomes visible.
  const PixelBuffer fading = drawVeiled(0.45f);
  EXPECT_GT(renderer->SurfaceDrawCalls(), 0) << "fading out, the game beneath is drawn live";
  EXPECT_FALSE(Near(DominantNear(fading, donut), DominantNear(copied, donut), 6)) << "the donut has gone on";
  EXPECT_EQ(renderer->TakeError(), 0u);
}

namespace {
// The window's surface at a size the test chooses, as after the player resizes the window.
struct ResizedSurface : GlSurface {
  // Starts at the real window's size. Only the reported size can be changed; swaps still go to the
  // window itself, which must outlive this surface.
  explicit ResizedSurface(SdlWindow& window) : Window(window), Size(window.DrawableSize()) {}
  Vec2i DrawableSize() const override { return Size; }
  void SwapBuffers() override { Window.SwapBuffers(); }
  SdlWindow& Window;
  Vec2i Size;
};
}  // namespace

TEST_F(Renderer, EveryFrameShowsTheStillBoardWhetherItIsDrawnKeptOrCopied) {
  // From the first frame on, through the warm-ups, the first picture kept (whose copy is not
  // ready yet) and the copies after it. Between the frames the window is painted a colour
  // of its own, which a frame that drew no board into it would show.
  Open({Width, Height, false, true, false, 0});
  const PixelBuffer first = Draw(scene);
  bool copied = false;
  for (int frame = 1; frame < 40; ++frame) {
    renderer->ShowBackground(Color{1, 0, 1, 1});
    const PixelBuffer shown = Draw(scene);
    // Remembers whether any frame was a copy. Without it the test would also pass for a renderer
    // that drew the board every time and never kept it.
    copied = copied || renderer->SurfaceDrawCalls() == 0;
    EXPECT_LE(PixelsApart(shown, first), 8) << "frame " << frame;
  }
  EXPECT_TRUE(copied);
  EXPECT_EQ(renderer->TakeError(), 0u);
}

TEST_F(Renderer, AStillBoardIsDrawnAnewWhenTheWindowChangesSize) {
  Open({Width, Height, false, true, false, 0});
  ResizedSurface surface(*window);
  renderer = std::make_unique<GlRenderer>(surface);
  DrawUntilWarmedUp(scene);
  for (int i = 0; i < 2; ++i) Draw(scene);
  ASSERT_EQ(renderer->SurfaceDrawCalls(), 0);
  // Only the size changes and the scene stays as it was, so the draw calls after the next frame
  // can come from nothing but the new size.
  surface.Size = {Width / 2, Height / 2};
  Draw(scene);
  EXPECT_GT(renderer->SurfaceDrawCalls(), 0);
  // The first of these frames may still draw the picture to keep at the new size; the second must
  // be a copy, and it is the one the check below looks at.
  for (int i = 0; i < 2; ++i) Draw(scene);
  EXPECT_EQ(renderer->SurfaceDrawCalls(), 0) << "and kept again at the new size";
  EXPECT_EQ(renderer->TakeError(), 0u);
}
