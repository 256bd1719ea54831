/*
 * Checks that a GroupPicture shows its subtree as one textured quad while the contents stand
 * still, and as separate quads while they change. The tests take a tree, usually the shared Popup,
 * through frames and watch the number of quads, the texture of the last batch and that texture's
 * version, which rises when the picture is drawn again. The group's own fade and scale are applied
 * to the single quad, so neither costs a redraw. Buttons beneath are drawn apart, over the
 * picture.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GroupPicture.h"
#include "engine/ui/Image.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
// A popup: a faded, scaled panel with a rounded box, a sprite and a circle in it, over a
// box that stays outside the picture.
struct Popup {
  // The world must outlive the popup, which keeps a reference to it and plain pointers to nodes
  // and components in its scene.
  explicit Popup(UiWorld& ui) : ui(ui) {
    // This box comes first in the tree and stays quad 0, which is why Shown() can take one off.
    ui.Node("under").Owner().AddComponent<Image>();
    panel = &ui.Node("panel", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(600.0f, 800.0f));
    fade = &panel->Owner().AddComponent<FadeGroup>();
    picture = &panel->Owner().AddComponent<GroupPicture>();
    Image& back = panel->Owner().AddComponent<Image>();
    back.SetShape(ImageShape::RoundedRect);
    back.SetCornerRadius(40.0f);
    sprite = &ui.Node("sprite", panel, Vec2(0.5f), Vec2(0.0f, 200.0f)).Owner().AddComponent<Image>();
    sprite->SetSprite(Texture::FromPixels(TextureFormat::Rgba8, {1, 1}, {255, 0, 0, 255}));
    dot = &ui.Node("dot", panel, Vec2(0.5f), Vec2(0.0f, -200.0f));
    dot->Owner().AddComponent<Image>().SetShape(ImageShape::Circle);
  }
  const DrawList& Frame() {
    ui.Frame();
    return ui.renderer.LastFrame();
  }
  // The quads after the one under the popup.
  std::size_t Shown() { return ui.renderer.LastFrame().UiQuads.size() - 1; }
  const UiQuad& Last() { return ui.renderer.LastFrame().UiQuads.back(); }
  // The picture's texture is found in the last batch even when a shape such as a button's cross
  // follows it, because shapes join the batch they fall in. A last batch of shapes alone gives
  // null.
  const Texture* PictureTexture() { return ui.renderer.LastFrame().UiBatches.back().Texture.get(); }

  UiWorld& ui;
  RectTransform* panel = nullptr;
  FadeGroup* fade = nullptr;
  GroupPicture* picture = nullptr;
  Image* sprite = nullptr;
  RectTransform* dot = nullptr;
};
}  // namespace

TEST(GroupPicture, ContentsThatStandStillShowAsOnePictureWhateverTheFadeAndScaleDo) {
  UiWorld ui;
  Popup popup(ui);
  // The picture is made while the panel is already shrunk and see-through. Its texture is still
  // 300 x 400 pixels, and the quad showing it is 300 * 0.8 = 240 wide.
  popup.fade->SetAlpha(0.2f);
  popup.panel->SetLocalScale(Vec2(0.8f));
  popup.Frame();
  ASSERT_EQ(popup.Shown(), 1u) << "shown anew: one picture from the first frame";
  EXPECT_TRUE(popup.picture->ShowedPicture());
  const Texture* texture = popup.PictureTexture();
  ASSERT_TRUE(texture && texture->OfCanvasPixels());
  EXPECT_EQ(popup.Last().Shape, UiShape::Picture);
  EXPECT_FLOAT_EQ(popup.Last().Tint.a, 0.2f);
  const std::uint32_t version = texture->Version();
  // The picture spans the panel's pixels unscaled: 600 x 800 units, half as many pixels.
  EXPECT_EQ(texture->Size(), Vec2i(300, 400));
  EXPECT_NEAR(popup.Last().Max.x - popup.Last().Min.x, 240.0f, 1.0f) << "shown at the panel's scale";

  // The step drives both values: at 0.5 the scale is 0.9, at 1 it is 1. The quad is then 300 x 400
  // around (270, 480), so its corner rests at (120, 280).
  for (float step : {0.5f, 1.0f}) {
    popup.fade->SetAlpha(step);
    popup.panel->SetLocalScale(Vec2(0.8f + 0.2f * step));
    popup.Frame();
    ASSERT_EQ(popup.Shown(), 1u) << "fading and growing at " << step;
    EXPECT_FLOAT_EQ(popup.Last().Tint.a, step);
    EXPECT_EQ(popup.PictureTexture(), texture);
    EXPECT_EQ(texture->Version(), version) << "not drawn again";
  }
  EXPECT_EQ(popup.Last().Min, Vec2(120, 280)) << "at rest on whole pixels";
}

TEST(GroupPicture, AChangeInsideIsDrawnAsItIsThenPicturedAgain) {
  struct Case {
    const char* what;
    void (*change)(Popup&);
  };
  const Case cases[] = {
      {"a child moved",
       [](Popup& p) {
         p.dot->SetAnchoredPosition({10.0f, -200.0f});
       }},
      {"a child's colour",
       [](Popup& p) {
         p.sprite->SetColor({1, 1, 1, 0.5f});
       }},
      {"a child hidden", [](Popup& p) { p.sprite->Owner().SetActive(false); }},
      {"the window's size",
       [](Popup& p) {
         p.ui.pointer.Screen = {600, 1000};
       }},
  };
  for (const Case& c : cases) {
    UiWorld ui;
    Popup popup(ui);
    popup.Frame();
    popup.Frame();
    ASSERT_TRUE(popup.picture->ShowedPicture()) << c.what;
    const Texture* texture = popup.PictureTexture();
    const std::uint32_t version = texture->Version();
    c.change(popup);
    // The change shows at once in this frame as separate quads; the next frame finds nothing
    // changed and makes the new picture.
    popup.Frame();
    EXPECT_FALSE(popup.picture->ShowedPicture()) << c.what << ": drawn as it is while it changes";
    EXPECT_GT(popup.Shown(), 1u) << c.what;
    popup.Frame();
    EXPECT_TRUE(popup.picture->ShowedPicture()) << c.what << ": pictured again once it stands";
    // A new size may bring a new texture and leave the old pointer dead, so the version is read
    // only when the batch still shows that same texture.
    const bool sameSize = popup.PictureTexture() == texture;
    EXPECT_TRUE(!sameSize || texture->Version() > version) << c.what << ": the picture is drawn again";
  }
}

TEST(GroupPicture, AButtonBeneathShowsOverThePictureAndItsTintDrawsNoPictureAgain) {
  UiWorld ui;
  Popup popup(ui);
  RectTransform& close = ui.Node("close", popup.panel, Vec2(0.5f), Vec2(200.0f, 300.0f));
  Image& icon = close.Owner().AddComponent<Image>();
  icon.SetShape(ImageShape::Cross);
  close.Owner().AddComponent<Button>();
  popup.Frame();
  popup.Frame();
  ASSERT_TRUE(popup.picture->ShowedPicture());
  const DrawList& drawn = ui.renderer.LastFrame();
  ASSERT_EQ(drawn.UiQuads.size(), 3u) << "the box under, the picture, the button over it";
  EXPECT_EQ(drawn.UiQuads[1].Shape, UiShape::Picture);
  EXPECT_EQ(drawn.UiQuads[2].Shape, UiShape::Cross);
  const Texture* texture = popup.PictureTexture();
  const std::uint32_t version = texture->Version();
  // The tint belongs to a quad drawn apart from the picture, so texture and version hold. A colour
  // change on the sprite, which is inside the picture, does force a redraw.
  icon.SetTint({0.5f, 0.5f, 0.5f, 1.0f});  // as pressed
  popup.Frame();
  EXPECT_TRUE(popup.picture->ShowedPicture());
  EXPECT_EQ(popup.PictureTexture(), texture);
  EXPECT_EQ(texture->Version(), version);
  EXPECT_EQ(popup.Last().Tint.r, 0.5f);
}

TEST(GroupPicture, AHiddenGroupLetsGoOfItsPicture) {
  UiWorld ui;
  Popup popup(ui);
  popup.Frame();
  popup.Frame();
  // Held weakly, since a shared pointer would itself keep the texture alive. It expires only when
  // both the group and the latest draw list have let go.
  std::weak_ptr<const Texture> held = ui.renderer.LastFrame().UiBatches.back().Texture;
  popup.fade->SetAlpha(0.0f);
  popup.Frame();
  EXPECT_TRUE(held.expired());
  popup.fade->SetAlpha(1.0f);
  popup.Frame();
  EXPECT_TRUE(popup.picture->ShowedPicture()) << "shown again: pictured anew";
}

TEST(GroupPicture, AnOpaqueBackdropInsideStillHidesTheBoardOnceFadedIn) {
  UiWorld ui;
  RectTransform& screen = ui.Node("screen");
  // Stretched over the whole window and without the popup's rounded corners, so that its picture
  // can count as a cover.
  screen.Stretch();
  screen.Owner().AddComponent<GroupPicture>();
  FadeGroup& fade = screen.Owner().AddComponent<FadeGroup>();
  screen.Owner().AddComponent<Image>();  // a sharp white box over the whole window
  ui.Node("button", &screen).Owner().AddComponent<Image>().SetShape(ImageShape::Circle);
  for (const float alpha : {0.5f, 0.5f, 1.0f}) {
    fade.SetAlpha(alpha);
    ui.Frame();
  }
  const DrawList& drawn = ui.renderer.LastFrame();
  ASSERT_EQ(drawn.UiQuads.size(), 1u);
  // The box and the circle are one quad by now, so the cover is index 0 although the opaque box
  // itself lies inside the picture.
  EXPECT_EQ(drawn.UiCover, 0);
  fade.SetAlpha(0.9f);
  ui.Frame();
  EXPECT_EQ(ui.renderer.LastFrame().UiCover, -1) << "the board shows through while it fades";
}

TEST(GroupPicture, ACanvasHoldingOneTellsTheRendererEvenWhileItIsHidden) {
  UiWorld plain;
  plain.Node("box").Owner().AddComponent<Image>();
  plain.Frame();
  EXPECT_FALSE(plain.renderer.LastFrame().UiPictures) << "nothing to ready pictures for";
  UiWorld ui;
  Popup popup(ui);
  // The flag depends on the canvas holding a GroupPicture, not on one being drawn, as alpha 0
  // shows here.
  popup.fade->SetAlpha(0.0f);
  popup.Frame();
  EXPECT_TRUE(ui.renderer.LastFrame().UiPictures) << "hidden now, it may show later";
}
