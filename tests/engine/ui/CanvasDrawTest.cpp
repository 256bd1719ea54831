/*
 * Checks the draw list that a canvas tree hands to the renderer, and the textures and mesh
 * pictures that images can show. The drawing tests build nodes in a fresh UiWorld, call Frame()
 * and read quads, batches and cover from renderer.LastFrame(), so a node has to be set up before
 * the frame that is inspected. Quads follow tree order, a parent before its children. The window
 * is 540 x 960, half the canvas's reference size, so 100 units come out as 50 pixels.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/Meshes.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
std::shared_ptr<Texture> Pixels(int side) {
  // Four bytes for each pixel, all 255, give opaque white; FromPixels refuses a buffer whose
  // length does not match the size.
  return Texture::FromPixels(TextureFormat::Rgba8, {side, side}, std::vector<std::uint8_t>(side * side * 4, 255));
}

Image& ImageOn(UiWorld& ui, const std::string& name, RectTransform* parent = nullptr) {
  return ui.Node(name, parent).Owner().AddComponent<Image>();
}
}  // namespace

TEST(CanvasDrawing, QuadsFollowTheMeshesInTreeOrderWithTheirFadedAlpha) {
  UiWorld ui;
  RectTransform& panel = ui.Node("panel", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(600.0f));
  panel.Owner().AddComponent<Image>().SetColor({0, 0, 1, 1});
  panel.Owner().AddComponent<FadeGroup>().SetAlpha(0.5f);
  Image& first = ImageOn(ui, "first", &panel);
  // The colour's own alpha is multiplied by the panel's, 0.8 * 0.5 = 0.4, while red, green and
  // blue stay as set.
  first.SetColor({1, 0, 0, 0.8f});
  ImageOn(ui, "second", &panel).SetShape(ImageShape::Circle);
  ImageOn(ui, "after panel").SetShape(ImageShape::Cross);
  ui.Frame();
  const DrawList& drawn = ui.renderer.LastFrame();
  ASSERT_EQ(drawn.UiQuads.size(), 4u);
  EXPECT_EQ(drawn.UiScreenSize, Vec2(540, 960));
  EXPECT_FLOAT_EQ(drawn.UiQuads[0].Tint.a, 0.5f) << "the panel's own image fades with it";
  EXPECT_EQ(drawn.UiQuads[1].Tint, (Color{1, 0, 0, 0.4f}));
  EXPECT_EQ(drawn.UiQuads[2].Shape, UiShape::Circle);
  EXPECT_EQ(drawn.UiQuads[3].Shape, UiShape::Cross);
  EXPECT_FLOAT_EQ(drawn.UiQuads[3].Tint.a, 1.0f);
  EXPECT_EQ(drawn.UiQuads[1].Min, first.Owner().GetComponent<RectTransform>()->Screen().Min);
  ASSERT_EQ(drawn.UiBatches.size(), 1u) << "shapes alone take one draw";
  EXPECT_EQ(drawn.UiBatches[0].Count, 4u);
}

TEST(CanvasDrawing, AHiddenOrInactivePanelDrawsNothingOfItsTree) {
  struct Case {
    const char* what;
    float alpha;
    bool active;
  };
  // Each case closes one of the two settings and leaves the other open, so either is shown to be
  // enough alone.
  for (const Case& c : {Case{"alpha 0", 0.0f, true}, Case{"inactive", 1.0f, false}}) {
    UiWorld ui;
    RectTransform& panel = ui.Node("panel");
    panel.Owner().AddComponent<Image>();
    panel.Owner().AddComponent<FadeGroup>().SetAlpha(c.alpha);
    panel.Owner().SetActive(c.active);
    ImageOn(ui, "child", &panel);
    ImageOn(ui, "beside");
    ui.Frame();
    EXPECT_EQ(ui.renderer.LastFrame().UiQuads.size(), 1u) << c.what << ": only the image beside the panel";
  }
}

// A batch is a run of neighbouring quads with one texture. Shapes need none and join the run they
// fall in, so quads 0 to 3 go with the sheet, quad 4 with the other texture and quad 5 with the
// sheet again. Merging the last run into the first would draw it beneath quad 4.
TEST(CanvasDrawing, BatchesBreakOnlyWhereTheTextureChanges) {
  UiWorld ui;
  const auto sheet = Pixels(4), other = Pixels(2);
  ImageOn(ui, "backdrop");  // shape: rides with the first texture
  ImageOn(ui, "sprite a").SetSprite(sheet);
  ImageOn(ui, "box");  // shape again
  ImageOn(ui, "sprite b").SetSprite(sheet);
  ImageOn(ui, "other").SetSprite(other);
  ImageOn(ui, "back to the sheet").SetSprite(sheet);
  ui.Frame();
  const auto& batches = ui.renderer.LastFrame().UiBatches;
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].Texture, sheet);
  EXPECT_EQ(batches[0].Count, 4u);
  EXPECT_EQ(batches[1].Texture, other);
  EXPECT_EQ(batches[2].Texture, sheet);
  EXPECT_EQ(batches[2].First, 5u);
}

TEST(CanvasDrawing, ARenderedPictureIsShownTheRightWayUp) {
  UiWorld ui;
  Image& picture = ImageOn(ui, "icon");
  picture.SetSprite(Texture::RenderedFrom({16, 16}, DrawList{}));
  Image& sheet = ImageOn(ui, "sheet");
  // The two vectors are the top-left and bottom-right corners of the part shown, not a corner and
  // a size: a size would end at 0.75 across.
  sheet.SetSprite(Pixels(4), {0.25f, 0.0f}, {0.5f, 0.5f});
  ui.Frame();
  const auto& quads = ui.renderer.LastFrame().UiQuads;
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].UvTopLeft, Vec2(0, 1)) << "a drawn picture's top row comes last";
  EXPECT_EQ(quads[0].UvBottomRight, Vec2(1, 0));
  EXPECT_EQ(quads[1].UvTopLeft, Vec2(0.25f, 0.0f));
  EXPECT_EQ(quads[1].UvBottomRight, Vec2(0.5f, 0.5f));
}

TEST(CanvasDrawing, CornersScaleWithTheWindowAndNeverPassHalfTheShorterSide) {
  UiWorld ui;
  Image& card = ImageOn(ui, "card");
  card.SetShape(ImageShape::RoundedRect);
  card.SetCornerRadius(20.0f);
  Image& pill = ImageOn(ui, "pill");
  pill.SetShape(ImageShape::RoundedRect);
  // The pill is 50 pixels on each side in this window, so its radius of 250 pixels is held to half
  // of that, 25.
  pill.SetCornerRadius(500.0f);
  ui.Frame();
  const auto& quads = ui.renderer.LastFrame().UiQuads;
  EXPECT_FLOAT_EQ(quads[0].Param, 10.0f) << "20 units on a half-size window";
  EXPECT_FLOAT_EQ(quads[1].Param, 25.0f);
}

TEST(Textures, RefusePixelsThatDoNotMatchTheirSize) {
  struct Case {
    TextureFormat format;
    Vec2i size;
    std::size_t bytes;
    bool accepted;
  };
  // Alpha8 takes one byte a pixel and Rgba8 four, so 3 x 2 needs 6 or 24. A zero side is refused
  // although its 0 bytes match, and so is -4 x -4, whose product of 16 equals the bytes given.
  // 100000 x 100000 makes 10^10 pixels, more than 32 bits can count.
  for (const Case& c :
       {Case{TextureFormat::Alpha8, {3, 2}, 6, true}, Case{TextureFormat::Rgba8, {3, 2}, 24, true},
        Case{TextureFormat::Rgba8, {3, 2}, 6, false}, Case{TextureFormat::Alpha8, {0, 2}, 0, false},
        Case{TextureFormat::Alpha8, {-4, -4}, 16, false}, Case{TextureFormat::Alpha8, {100000, 100000}, 1, false}}) {
    const auto make = [&] { Texture::FromPixels(c.format, c.size, std::vector<std::uint8_t>(c.bytes)); };
    if (c.accepted)
      EXPECT_NO_THROW(make()) << c.size.x << "x" << c.size.y;
    else
      EXPECT_THROW(make(), std::invalid_argument) << c.size.x << "x" << c.size.y;
  }
  auto atlas = Texture::FromPixels(TextureFormat::Alpha8, {2, 2}, std::vector<std::uint8_t>(4));
  // A refused Replace leaves the version as it was; an accepted one raises it by one, which tells
  // a holder that the pixels changed.
  EXPECT_FALSE(atlas->Replace(std::vector<std::uint8_t>(3)));
  EXPECT_EQ(atlas->Version(), 1u);
  EXPECT_TRUE(atlas->Replace(std::vector<std::uint8_t>(4, 9)));
  EXPECT_EQ(atlas->Version(), 2u);
  EXPECT_NE(atlas->Id(), Pixels(1)->Id());
}

TEST(Textures, APictureOfAMeshKeepsItsMaterialAliveUntilItIsDrawn) {
  auto material = std::make_shared<Material>("gem");
  const std::weak_ptr<Material> watch = material;
  // The test gives up its only strong reference here, so from now on the weak pointer stays alive
  // only if the picture owns the material.
  const auto picture = MeshPicture::Of(32, Meshes::Quad(), std::move(material));
  ASSERT_FALSE(watch.expired()) << "the picture names the material; it must not dangle";
  ASSERT_NE(picture->Picture(), nullptr);
  ASSERT_EQ(picture->Picture()->Meshes.size(), 1u);
  EXPECT_EQ(picture->Picture()->Meshes[0].Material, watch.lock().get());
  EXPECT_TRUE(picture->Picture()->HasCamera);
  EXPECT_EQ(picture->Size(), Vec2i(32, 32));
}

TEST(CanvasDrawing, ADestroyedPanelOrCanvasLeavesTheNextFrameWithoutATrace) {
  struct Case {
    const char* what;
    bool wholeCanvas;
  };
  for (const Case& c : {Case{"panel", false}, Case{"canvas", true}}) {
    UiWorld ui;
    RectTransform& panel = ui.Node("panel", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(400.0f));
    panel.Owner().AddComponent<Image>();
    panel.Owner().AddComponent<HitArea>();
    ImageOn(ui, "button", &panel).Owner().AddComponent<Button>();
    ui.PointerTo({270, 480}, true);  // held on the button as it goes
    ASSERT_TRUE(ui.events.PointerTaken());
    // The objects go while the pointer is still pressed on the button. The release that follows
    // has no target left, and the pointer must not stay taken. ui.canvas is not used after this,
    // since one case destroys it.
    ui.scene.Destroy(c.wholeCanvas ? ui.canvas->Owner() : panel.Owner());
    ui.PointerTo({270, 480}, false);
    ui.Frame();
    EXPECT_TRUE(ui.renderer.LastFrame().UiQuads.empty()) << c.what;
    EXPECT_FALSE(ui.events.PointerTaken()) << c.what;
    EXPECT_FALSE(ui.events.IsOverUi({270, 480})) << c.what;
  }
}

TEST(CanvasDrawing, AnOpaqueBackdropOverTheWholeCanvasHidesWhatCameBefore) {
  struct Case {
    const char* what;
    ImageShape shape;
    Color color;
    Vec2 anchorMax;  // the backdrop stretches from the canvas's bottom-left to here
    int cover;       // the quad the list names as hiding the rest
  };
  // The backdrop is quad 1, after "under", so a cover of 1 names it and -1 means that nothing
  // hides the rest. The other cases each change one thing: alpha just below 1, corners that leave
  // gaps, or a top edge at 950.4 of 960 pixels.
  const Case cases[] = {
      {"opaque, the whole canvas", ImageShape::Rect, {0, 0, 0, 1}, {1, 1}, 1},
      {"see-through", ImageShape::Rect, {0, 0, 0, 0.99f}, {1, 1}, -1},
      {"rounded corners", ImageShape::RoundedRect, {0, 0, 0, 1}, {1, 1}, -1},
      {"short of the top", ImageShape::Rect, {0, 0, 0, 1}, {1, 0.99f}, -1},
  };
  for (const Case& c : cases) {
    UiWorld ui;
    ImageOn(ui, "under");
    RectTransform& backdrop = ui.Node("backdrop");
    backdrop.SetAnchors({0, 0}, c.anchorMax);
    backdrop.SetSizeDelta({0, 0});
    Image& image = backdrop.Owner().AddComponent<Image>();
    image.SetShape(c.shape);
    // Set in each case, so the first one also shows that a radius on a plain Rect does not stop it
    // from covering.
    image.SetCornerRadius(20);
    image.SetColor(c.color);
    ImageOn(ui, "over");
    ui.Frame();
    EXPECT_EQ(ui.renderer.LastFrame().UiCover, c.cover) << c.what;
  }
}

TEST(CanvasDrawing, PicturesWaitToBeHandedAheadWhileTheCanvasesAreBusyAndFollowInOrderAfter) {
  UiWorld ui;
  Canvases& canvases = Canvases::Of(ui.scene);
  const auto first = Pixels(2), second = Pixels(2);
  canvases.DrawAhead(first);
  canvases.DrawAhead(second);
  bool busy = true;
  // The predicate reads busy by reference, so clearing it below releases the queue without another
  // call. It is set before the first frame, which would otherwise already hand over the first
  // picture.
  canvases.HoldAheadWhile([&busy] { return busy; });
  for (int frame = 0; frame < 5; ++frame) {
    ui.Frame();
    EXPECT_EQ(ui.renderer.LastFrame().Ahead, nullptr) << "frame " << frame;
  }
  busy = false;
  // One picture leaves with each frame, oldest first, so two frames empty the queue.
  ui.Frame();
  EXPECT_EQ(ui.renderer.LastFrame().Ahead, first);
  ui.Frame();
  EXPECT_EQ(ui.renderer.LastFrame().Ahead, second);
  EXPECT_EQ(canvases.WaitingAhead(), 0u);
}
