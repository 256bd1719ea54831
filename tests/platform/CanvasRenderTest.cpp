/*
 * Draws small canvas scenes through the OpenGL renderer and checks the pixels read back, the
 * number of draw calls and the number of textures kept. The fixture makes a scene with one canvas,
 * opens a window on the desktop or ES flavour of OpenGL, and places objects in reference units.
 * Each frame goes from the scene into a draw list, gains the canvas's quads, is rendered and then
 * read back. Some tests replace the renderer halfway, to compare its lean path with its full one
 * on the same scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OffscreenRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/look/LookLibrary.h"
#include "game/look/Palette.h"
#include "platform/GlProgram.h"

using namespace Tamber;
using namespace Tamber::Engine;
using namespace Tamber::Platform;
using namespace Tamber::Platform::Testing;

namespace {
const Color Backdrop{0.1f, 0.1f, 0.1f, 1};  // the window's background: no camera in these scenes

/// Glyph quads over a distance atlas, as a label lays them out: here one glyph per rect.
class GlyphRun : public Graphic {
 public:
  std::shared_ptr<const Texture> Atlas;
  float Weight = 0.0f;
  void AppendQuads(DrawList& list, const RectTransform& rect, float alpha) const override {
    // One quad fills the whole rect and spans the whole atlas, so the glyph scales with the rect.
    // The weight travels with the quad, which lets runs of different boldness share an atlas.
    UiQuad quad{rect.Screen().Min, rect.Screen().Max, {0, 0}, {1, 1}, ShownColor(alpha), UiShape::Glyph, Weight};
    list.AddUiQuad(quad, Atlas);
  }
};

/// A 32 x 32 distance atlas of one round glyph (a dot of radius 10 texels), made by hand:
/// 0.5 on the outline, rising inside, falling outside, 8 texels of spread.
std::shared_ptr<Texture> DotAtlas() {
  const int side = 32;
  std::vector<std::uint8_t> texels(side * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Signed distance from the texel's centre to the outline, negative inside. Texel (16, 16) is
      // 0.7 from the middle, so d is -9.3 and 0.5 + 0.58 clamps to 1, stored as 255. Texel (0, 0)
      // has d = 11.9, which clamps to 0.
      const float d = std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f) - 10.0f;
      texels[y * side + x] = static_cast<std::uint8_t>(std::clamp(0.5f - d / 16.0f, 0.0f, 1.0f) * 255.0f);
    }
  return Texture::FromPixels(TextureFormat::Alpha8, {side, side}, std::move(texels));
}

/// Every case runs on desktop OpenGL and on OpenGL ES, as phones run it: the same shaders.
class CanvasRender : public OffscreenRender, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Open({Width, Height, false, true, GetParam()});
    // Without this check, a context that came up as desktop OpenGL would let the ES cases pass
    // while merely repeating the desktop ones.
    if (GetParam()) {
      ASSERT_NE(GlProgram::VersionPrefix().find("300 es"), std::string::npos) << "not OpenGL ES";
    }
  }
  // Runs before SetUp, so the scene and its canvas exist before there is a window or a renderer.
  // The screen size is therefore given by hand, and must match the window's for the pixel
  // positions in the tests to hold.
  CanvasRender() {
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    canvas = &RectTransform::Of(root);
    Canvases::Of(scene).SetScreenSize({Width, Height});
  }

  /// `size` reference units (half as many pixels on this 540 x 960 window) centred on
  /// the reference point `at`.
  template <class T = Image>
  T& Add(const std::string& name, Vec2 at, Vec2 size, RectTransform* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, &(parent ? *parent : *canvas).GetTransform());
    RectTransform& rect = RectTransform::Of(object);
    // Both anchors sit on the parent's lower left corner, so `at` counts from there and the size
    // delta is the whole size. For a child, that corner is its parent's: (400, 400) is the middle
    // of an 800 x 800 panel.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return object.AddComponent<T>();
  }

  PixelBuffer DrawCanvas() {
    DrawListBuilder::Build(scene, list);
    // Set after the list is built, so that this is the background the renderer gets.
    list.Camera.Background = Backdrop;
    Canvases::Of(scene).Draw(scene, list);
    renderer->Render(list);
    // Read before presenting: once buffers are swapped, the content of the back buffer is no
    // longer defined.
    PixelBuffer pixels = renderer->ReadFrame();
    renderer->Present();
    return pixels;
  }

  static Vec2i Pixel(Vec2 referencePoint) {
    return {static_cast<int>(referencePoint.x / 2), static_cast<int>(referencePoint.y / 2)};
  }

  Scene scene;
  RectTransform* canvas = nullptr;
};

// Counts the pixels that differ from the background by more than a tolerance of 8, so the faintest
// edge pixels do not count. `to` itself is outside the area, as the end of a range is.
int Covered(const PixelBuffer& pixels, Vec2i from, Vec2i to) {
  int count = 0;
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x)
      if (!Near(pixels.At(x, y), ToRgba8(Backdrop), 8)) ++count;
  return count;
}
}  // namespace

TEST_P(CanvasRender, AQuadDrawsItsColourInsideItsRectAndNothingOutside) {
  const Color red{0.9f, 0.1f, 0.1f, 1};
  Add("box", {400, 600}, {200, 100}).SetColor(red);  // pixels (150, 275)-(250, 325)
  const PixelBuffer pixels = DrawCanvas();
  EXPECT_EQ(renderer->TakeError(), 0u);
  struct Case {
    Vec2i at;
    Color expected;
  };
  // The points lie 2 or 3 pixels inside an edge and 4 outside, so a softened edge pixel does not
  // decide the outcome.
  for (const Case& c : {Case{{200, 300}, red}, Case{{152, 277}, red}, Case{{247, 322}, red}, Case{{146, 300}, Backdrop},
                        Case{{254, 300}, Backdrop}, Case{{200, 271}, Backdrop}, Case{{200, 329}, Backdrop}}) {
    EXPECT_TRUE(Near(pixels.At(c.at.x, c.at.y), ToRgba8(c.expected)))
        << c.at.x << ", " << c.at.y << ": " << Describe(pixels.At(c.at.x, c.at.y));
  }
}

TEST_P(CanvasRender, AHiddenPanelDrawsNothing) {
  // Taken while the canvas is still empty, as the exact picture that a hidden panel has to leave.
  const PixelBuffer empty = DrawCanvas();
  Image& panel = Add("panel", {540, 960}, {800, 800});
  panel.SetColor({1, 1, 1, 1});
  FadeGroup& group = panel.Owner().AddComponent<FadeGroup>();
  // The button has no fade group of its own: it can only vanish through the one on its parent.
  Add("button", {400, 400}, {200, 200}, &RectTransform::Of(panel.Owner())).SetColor({1, 0, 0, 1});
  group.SetAlpha(0.0f);
  EXPECT_TRUE(DrawCanvas() == empty) << "an alpha-0 panel and its button leave the picture untouched";
  // Shown again, the same objects must change the picture, or the comparison above would prove
  // nothing.
  group.SetAlpha(1.0f);
  EXPECT_FALSE(DrawCanvas() == empty);
}

TEST_P(CanvasRender, HalfAlphaBlendsOverWhatLiesBeneath) {
  Add("under", {540, 960}, {400, 400}).SetColor({0, 0, 1, 1});
  Image& over = Add("over", {540, 960}, {200, 200});
  over.SetColor({1, 1, 1, 1});
  over.Owner().AddComponent<FadeGroup>().SetAlpha(0.5f);
  // White at half alpha over blue: red and green become 0.5 * 1 + 0.5 * 0 = 0.5, and blue 0.5 * 1
  // + 0.5 * 1 = 1. The point is the middle of both boxes, (540, 960) halved.
  const Rgba8 seen = DrawCanvas().At(270, 480);
  EXPECT_TRUE(Near(seen, ToRgba8({0.5f, 0.5f, 1, 1}), 4)) << Describe(seen);
}

TEST_P(CanvasRender, ShapesAndIconsKeepToTheirOutlines) {
  Image& disc = Add("disc", {200, 200}, {200, 200});
  disc.SetShape(ImageShape::Circle);
  Image& right = Add("right", {600, 200}, {200, 200});
  // No direction is set here, so this case also pins the default: an arrow points right.
  right.SetShape(ImageShape::Arrow);
  Image& left = Add("left", {600, 600}, {200, 200});
  left.SetShape(ImageShape::Arrow);
  left.SetDirection(ArrowDirection::Left);
  Image& cross = Add("cross", {200, 600}, {200, 200});
  cross.SetShape(ImageShape::Cross);
  Image& restart = Add("restart", {200, 1000}, {200, 200});
  restart.SetShape(ImageShape::Restart);
  const PixelBuffer pixels = DrawCanvas();
  // Points in each icon's own frame: (0, 0) its centre, 1 its half side (50 pixels).
  const auto at = [&](Vec2 centre, Vec2 local) {
    // The right arrow's head, for example: its centre (600, 200) is pixel (300, 100), and (0.45,
    // 0.3) adds (22, 15), giving (322, 115). The casts drop fractions towards zero, so the left
    // arrow's points mirror these exactly.
    const Vec2i p = Pixel(centre) + Vec2i(static_cast<int>(local.x * 50), static_cast<int>(local.y * 50));
    return !Near(pixels.At(p.x, p.y), ToRgba8(Backdrop), 8);
  };
  struct Case {
    const char* what;
    Vec2 centre, local;
    bool covered;
  };
  for (const Case& c :
       {Case{"disc centre", {200, 200}, {0, 0}, true}, Case{"disc's corner", {200, 200}, {0.85f, 0.85f}, false},
        Case{"right arrow's head", {600, 200}, {0.45f, 0.3f}, true},
        Case{"right arrow's tail, off the shaft", {600, 200}, {-0.45f, 0.3f}, false},
        Case{"left arrow's head", {600, 600}, {-0.45f, 0.3f}, true},
        Case{"left arrow's tail, off the shaft", {600, 600}, {0.45f, 0.3f}, false},
        Case{"cross centre", {200, 600}, {0, 0}, true}, Case{"cross arm", {200, 600}, {0.4f, 0.4f}, true},
        Case{"between the cross's arms", {200, 600}, {0, 0.5f}, false},
        Case{"restart ring, bottom", {200, 1000}, {0, -0.6f}, true},
        Case{"restart centre", {200, 1000}, {0, 0}, false}}) {
    EXPECT_EQ(at(c.centre, c.local), c.covered) << c.what;
  }
  // The disc's box starts at pixel 50 on both axes, and the counted square ends at pixel 49, so
  // the two touch without overlapping.
  EXPECT_EQ(Covered(pixels, {0, 0}, {50, 50}), 0) << "nothing strays outside the icons";
}

TEST_P(CanvasRender, ASpriteShowsItsTextureTopRowAtTheTop) {
  // Top row red, green; bottom row blue, white.
  const std::vector<std::uint8_t> texels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Add("sprite", {540, 960}, {400, 400}).SetSprite(Texture::FromPixels(TextureFormat::Rgba8, {2, 2}, texels));
  const PixelBuffer pixels = DrawCanvas();
  // The sprite covers pixels (170, 380)-(370, 580); quarter points sample texel centres.
  struct Case {
    Vec2i at;
    Color expected;
  };
  // Pixel rows count upwards while the texels start with the top row: y = 530 lies in the upper
  // half and must show the first two texels, red and green.
  for (const Case& c : {Case{{220, 530}, {1, 0, 0, 1}}, Case{{320, 530}, {0, 1, 0, 1}}, Case{{220, 430}, {0, 0, 1, 1}},
                        Case{{320, 430}, {1, 1, 1, 1}}})
    EXPECT_TRUE(Near(pixels.At(c.at.x, c.at.y), ToRgba8(c.expected), 6)) << Describe(pixels.At(c.at.x, c.at.y));
}

TEST_P(CanvasRender, AnIconDrawnFromTheGamesOwnMeshesShowsInItsImage) {
  // The HUD's way: the board's diamond, drawn into a texture the first time it shows.
  Zemrold::LookLibrary look;
  Add("diamond icon", {540, 960}, {400, 400})
      .SetSprite(MeshPicture::Of(64, look.FindMesh("diamond"), look.FindMaterial("diamond")));

  const PixelBuffer pixels = DrawCanvas();
  const Rgba8 middle = DominantNear(pixels, {270, 480}, 2);
  // Compares the channels with each other instead of with one exact colour, since lighting shades
  // the gem.
  EXPECT_GT(middle.b, middle.r + 40) << "the gem's blue: " << Describe(middle);
  // Two pixels in from the sprite's lower left corner at (170, 380), so inside the quad but off
  // the gem.
  EXPECT_TRUE(Near(pixels.At(172, 382), ToRgba8(Backdrop))) << "the picture's clear corners show the window";
  EXPECT_EQ(renderer->CanvasTextureCount(), 1u);
  DrawCanvas();
  EXPECT_EQ(renderer->CanvasTextureCount(), 1u) << "drawn once, kept";
}

TEST_P(CanvasRender, AHudOfShapesAndOneSheetCostsADrawCallPerShader) {
  const auto sheet = Texture::FromPixels(TextureFormat::Rgba8, {1, 1}, {255, 255, 255, 255});
  // Ten sprites, ten rounded rects and ten plain boxes, in turn. They stand 30 units apart and are
  // 20 wide, so none overlaps another and the renderer is free to gather them by shader without
  // changing the picture.
  for (int i = 0; i < 30; ++i) {
    Image& image = Add("node", {100.0f + 30 * i, 1800}, {20, 20});
    if (i % 3 == 0) image.SetSprite(sheet);
    if (i % 3 == 1) image.SetShape(ImageShape::RoundedRect);
  }
  DrawCanvas();
  EXPECT_EQ(renderer->CanvasDrawCalls(), 2) << "the lean path: the shapes, then the sprites";
  // The full path draws shapes and sprites with one shader, so the same 30 images need a single
  // call.
  renderer = std::make_unique<GlRenderer>(*window, GlRenderer::Path::Full);
  DrawCanvas();
  EXPECT_EQ(renderer->CanvasDrawCalls(), 1);
}

TEST_P(CanvasRender, AQuadOverAnotherOfAnotherShaderStaysOnTop) {
  // Red box, a white sprite over its middle, a green box over the sprite's middle: the green
  // box may not join the red one's draw, which comes before the sprite's.
  const auto sheet = Texture::FromPixels(TextureFormat::Rgba8, {1, 1}, {255, 255, 255, 255});
  Add("under", {540, 960}, {400, 400}).SetColor({1, 0, 0, 1});
  Add("picture", {540, 960}, {200, 200}).SetSprite(sheet);
  Add("over", {540, 960}, {60, 60}).SetColor({0, 1, 0, 1});
  const PixelBuffer pixels = DrawCanvas();
  // Two kinds of shader but three draws: joining the two boxes would put the green one beneath the
  // sprite.
  EXPECT_EQ(renderer->CanvasDrawCalls(), 3);
  EXPECT_TRUE(Near(pixels.At(270, 480), ToRgba8({0, 1, 0, 1}), 6)) << Describe(pixels.At(270, 480));
  // The green box reaches 15 pixels from the middle, the sprite 50 and the red box 100. So 35
  // pixels out shows the sprite, and 75 pixels out the red box.
  EXPECT_TRUE(Near(pixels.At(270 + 35, 480), ToRgba8({1, 1, 1, 1}), 6)) << Describe(pixels.At(305, 480));
  EXPECT_TRUE(Near(pixels.At(270 + 75, 480), ToRgba8({1, 0, 0, 1}), 6)) << Describe(pixels.At(345, 480));
}

TEST_P(CanvasRender, TheSoftwarePathsShadersPerKindDrawWhatTheOneShaderDraws) {
  // Every shape in one batch, icons between plain quads, so the lean path splits it in runs.
  const auto atlas = DotAtlas();
  const std::vector<std::uint8_t> texels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const auto sheet = Texture::FromPixels(TextureFormat::Rgba8, {2, 2}, texels);
  const ImageShape shapes[] = {ImageShape::Rect,  ImageShape::Cross,  ImageShape::RoundedRect,
                               ImageShape::Arrow, ImageShape::Circle, ImageShape::Restart};
  // Six columns 170 units apart, each with a shape, a sprite and a glyph 160 wide, so nothing in
  // these rows overlaps. Creating the three kinds in turn mixes them in drawing order, and the
  // glyph weights run from 0 to 0.15.
  for (int i = 0; i < 6; ++i) {
    Image& image = Add("shape", {120.0f + 170 * i, 400}, {160, 160});
    image.SetShape(shapes[i]);
    image.SetColor({0.2f + 0.1f * i, 0.8f, 0.5f, 0.8f});
    Add("sprite", {120.0f + 170 * i, 700}, {160, 160}).SetSprite(sheet);
    GlyphRun& glyph = Add<GlyphRun>("glyph", {120.0f + 170 * i, 1000}, {160, 160});
    glyph.Atlas = atlas;
    glyph.Weight = 0.03f * i;
  }
  // A screen's shade over all of it, and one box that overhangs the window's edges.
  for (const auto& [min, max] : {std::pair{Vec2(0.0f), Vec2(1.0f)}, std::pair{Vec2(-0.1f), Vec2(1.1f)}}) {
    Image& shade = Add("shade", {0, 0}, {0, 0});
    // With no size or offset of its own, the shade takes its rect from the anchors alone. (0, 0)
    // to (1, 1) fills the canvas; -0.1 to 1.1 goes past the window by 54 pixels on each side and
    // 96 above and below.
    RectTransform::Of(shade.Owner()).SetAnchors(min, max);
    shade.SetColor({0.1f, 0.2f, 0.3f, 0.45f});
  }
  const PixelBuffer lean = DrawCanvas();
  const int leanCalls = renderer->CanvasDrawCalls();
  renderer = std::make_unique<GlRenderer>(*window, GlRenderer::Path::Full);
  const PixelBuffer full = DrawCanvas();
  EXPECT_GT(leanCalls, renderer->CanvasDrawCalls()) << "the lean path draws each batch in runs of one kind";
  // Shows both counts if they differ; the comparison after it is exact, pixel by pixel.
  EXPECT_EQ(Covered(lean, {0, 0}, {Width, Height}), Covered(full, {0, 0}, {Width, Height}));
  EXPECT_TRUE(lean == full);
}

TEST_P(CanvasRender, PicturesHandedAheadAreDrawnOneAFrameOnceTheShadersAreReadyBeforeAnyQuadShowsThem) {
  Zemrold::LookLibrary look;
  Canvases& canvases = Canvases::Of(scene);
  for (const char* name : {"diamond", "key"})
    canvases.DrawAhead(MeshPicture::Of(64, look.FindMesh(name), look.FindMaterial(name)));
  // No object in the scene uses the two pictures, so a texture can only come from their being
  // handed ahead.
  DrawCanvas();
  DrawCanvas();
  EXPECT_EQ(renderer->CanvasTextureCount(), 0u) << "the whole picture shows as soon as it can";
  // The shaders are readied first, a step a frame, so that no frame also draws a picture.
  int frames = 0;
  PixelBuffer first;
  // Stops at the frame that draws the first picture, which `first` then holds. The limit of 40
  // makes a renderer that never gets ready fail the checks below instead of hanging the test.
  while (renderer->CanvasTextureCount() == 0 && frames < 40) {
    first = DrawCanvas();
    ++frames;
  }
  EXPECT_GT(frames, 4);
  EXPECT_EQ(renderer->CanvasTextureCount(), 1u);
  EXPECT_EQ(Covered(first, {0, 0}, {Width, Height}), 0) << "drawn off screen only";
  EXPECT_EQ(canvases.WaitingAhead(), 0u) << "the renderer keeps what it was handed";
  // One more frame must bring exactly one more texture: with the shaders ready, the second picture
  // has nothing else to wait for.
  DrawCanvas();
  EXPECT_EQ(renderer->CanvasTextureCount(), 2u);
  EXPECT_EQ(renderer->TakeError(), 0u);
}

TEST_P(CanvasRender, AGlyphRunDrawsItsGlyphAndBoldGrowsIt) {
  const auto atlas = DotAtlas();
  // Centred on pixel (150, 480), its box covers (100, 430) to (200, 530); the bold one covers
  // (340, 430) to (440, 530). These are the areas counted below.
  GlyphRun& regular = Add<GlyphRun>("regular", {300, 960}, {200, 200});
  regular.Atlas = atlas;
  regular.SetColor({1, 1, 0, 1});
  GlyphRun& bold = Add<GlyphRun>("bold", {780, 960}, {200, 200});
  bold.Atlas = atlas;
  bold.Weight = 0.15f;
  const PixelBuffer pixels = DrawCanvas();
  EXPECT_EQ(renderer->TakeError(), 0u);
  EXPECT_TRUE(Near(pixels.At(150, 480), ToRgba8({1, 1, 0, 1}))) << Describe(pixels.At(150, 480));
  EXPECT_TRUE(Near(pixels.At(102, 432), ToRgba8(Backdrop))) << "the glyph's box corner stays clear";
  // A dot of 10 of 32 texels across 100 pixels: radius about 31 pixels, area about 3000.
  const int plain = Covered(pixels, {100, 430}, {200, 530}), heavy = Covered(pixels, {340, 430}, {440, 530});
  // 10 / 32 * 100 gives a radius of 31.25 pixels and an area of about 3068. One pixel of radius is
  // worth about 196 pixels of area, so the tolerance of 400 allows an edge some two pixels off,
  // and the 500 asked of bold means at least about two and a half pixels of growth.
  EXPECT_NEAR(plain, 3.14159f * 31.25f * 31.25f, 400.0f);
  EXPECT_GT(heavy, plain + 500) << "bold moves the edge outwards";
  // Two ways of hiding, one on each run: a colour with no alpha, and a disabled component. Neither
  // may leave a pixel.
  regular.SetColor({1, 1, 0, 0});
  bold.SetEnabled(false);
  EXPECT_EQ(Covered(DrawCanvas(), {0, 0}, {Width, Height}), 0);
}

// Names the two runs of each test by the flavour of OpenGL. The test below it is included as well,
// since the cases are put together when the tests start, not at this point.
INSTANTIATE_TEST_SUITE_P(Gl, CanvasRender, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es" : "Desktop"; });

TEST_P(CanvasRender, ATextureNobodyHoldsLeavesTheGpuSoonAfter) {
  Image& image = Add("sprite", {540, 960}, {100, 100});
  // The test keeps no pointer to the texture, so that destroying the image can leave it without a
  // holder.
  image.SetSprite(Texture::FromPixels(TextureFormat::Rgba8, {1, 1}, {255, 255, 255, 255}));
  DrawCanvas();
  EXPECT_EQ(renderer->CanvasTextureCount(), 1u);
  scene.Destroy(image.Owner());
  scene.FreeDestroyed();
  // Built anew without the image, so that the frames rendered below no longer show its texture.
  DrawListBuilder::Build(scene, list);
  Canvases::Of(scene).Draw(scene, list);
  // The same list is rendered over and over, as the renderer lets go of textures while it draws
  // frames. The loop's limit lies well above the 300 allowed, so a slow release reports its real
  // count, and one that never comes still ends.
  int frames = 0;
  while (renderer->CanvasTextureCount() > 0 && frames < 1000) renderer->Render(list), ++frames;
  EXPECT_EQ(renderer->CanvasTextureCount(), 0u);
  EXPECT_LE(frames, 300) << "let go of within five seconds of frames";
}
