/*
 * Checks a vertically scrolling text view by feeding scripted input through real frames and
 * reading back the offset, the drawn glyphs and the claim on the arrow keys. Each test changes the
 * script or the label's text, steps frames so the change is polled and laid out, and only then
 * compares. The fixture gives whole numbers: 1200 units of text behind a 400 unit window leave
 * offsets from 0 to 800.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiWorld.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalScrollView.h"
#include "engine/ui/text/TestAtlas.h"
#include "engine/ui/text/UiFont.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
// The pointer, the wheel and the arrow keys a test holds, polled each frame.
struct Script : IInputSource {
  void Poll(Input& input) override {
    input.SetScreenSize({540, 960});
    input.SetPointer(down, at);
    input.AddWheel(wheel);
    input.SetKey(Key::Up, up);
    input.SetKey(Key::Down, downKey);
    // One wheel notch must count for one frame only, so it is cleared once handed over. The keys
    // and the button stay as the test left them until it changes them.
    wheel = 0.0f;
  }
  Vec2 at{270, 480};
  bool down = false, up = false, downKey = false;
  float wheel = 0.0f;
};

// A window 400 units high over a text of 60 lines of 20 units (1200 units): it moves 800.
struct LongText : UiWorld {
  LongText() {
    // This takes the place of the base's pointer as the loop's source, so tests here steer through
    // `script`; PointerTo and Tap set the other pointer.
    loop.SetInputSource(&script);
    Canvases::Of(scene).SetFont(UiFont::From(Testing::MonospaceAtlas()));
    RectTransform& view = Node("View", nullptr, Vec2(0.5f), Vec2(0.0f), {600, 400});
    GameObject& content = scene.CreateObject("Content", &view.GetTransform());
    GameObject& textObject = scene.CreateObject("Text", &content.GetTransform());
    RectTransform::Of(textObject).Stretch();
    text = &textObject.AddComponent<Label>();
    TextStyle style = text->Style();
    style.FontSize = 20.0f;
    text->SetStyle(style);
    text->SetText(Lines(60));
    scroll = &view.Owner().AddComponent<VerticalScrollView>(input, events, RectTransform::Of(content), *text);
    Frame();
    Frame();
  }
  static std::string Lines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "line " + std::to_string(i) + "\n";
    // The last newline would open a 61st, empty line and make the text 1220 units high. A `count`
    // of 0 is not allowed, as pop_back needs a non-empty string.
    lines.pop_back();
    return lines;
  }
  void Press(bool& key) {
    key = true;
    Frame();
    key = false;
    Frame();
  }
  // A drag of `pixels` upwards on the screen (the canvas shows 2 units a pixel).
  void Drag(float pixels) {
    script.at = {270, 480};
    script.down = true;
    Frame();
    for (int i = 1; i <= 4; ++i) {
      // Four equal moves end exactly at `pixels`, and the release frame keeps that point, so 50
      // pixels give 100 units in total.
      script.at = {270, 480 + pixels * static_cast<float>(i) / 4};
      Frame();
    }
    script.down = false;
    Frame();
  }
  Script script;
  Label* text = nullptr;
  VerticalScrollView* scroll = nullptr;
};
}  // namespace

TEST(VerticalScrollView, DragWheelAndArrowKeysMoveTheTextWithinItsLength) {
  LongText view;
  ASSERT_FLOAT_EQ(view.scroll->MaxOffset(), 800.0f);
  view.Drag(50.0f);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 100.0f);
  view.Drag(-30.0f);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 40.0f);
  view.script.wheel = -1.0f;  // towards the player: further down the text
  view.Frame();
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 40.0f + VerticalScrollView::WheelStep);
  view.Press(view.script.up);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 40.0f);
  view.Press(view.script.up);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 0.0f) << "not above the text's top";
  view.Drag(2000.0f);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 800.0f) << "not past its end";
  view.Press(view.script.downKey);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 800.0f);
  EXPECT_TRUE(view.events.KeysClaimed()) << "the arrow keys were the view's, not the game's";
}

TEST(VerticalScrollView, AShorterTextBringsTheOffsetBackAndAHiddenViewLeavesTheKeys) {
  LongText view;
  view.Drag(2000.0f);
  // The offset stood at 800, beyond the new end, so it has to come back to 600 - 400 = 200 with no
  // input.
  view.text->SetText(LongText::Lines(30));  // 600 units: 200 past the window
  view.Frame();
  EXPECT_FLOAT_EQ(view.scroll->MaxOffset(), 200.0f);
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 200.0f);
  view.text->SetText("short");
  view.Frame();
  EXPECT_FLOAT_EQ(view.scroll->Offset(), 0.0f);
  view.scroll->Owner().SetActive(false);
  view.Frame();
  view.Frame();
  EXPECT_FALSE(view.events.KeysClaimed());
}

TEST(VerticalScrollView, TheTextShowsOnlyTheLinesInsideItsWindow) {
  LongText view;
  view.Drag(50.0f);
  view.Frame();
  const ScreenRect window = RectTransform::Of(view.scroll->Owner()).Screen();
  int glyphs = 0;
  for (const UiQuad& quad : view.renderer.LastFrame().UiQuads) {
    if (quad.Shape != UiShape::Glyph) continue;
    ++glyphs;
    EXPECT_GE(quad.Min.y, window.Min.y);
    EXPECT_LE(quad.Max.y, window.Max.y);
  }
  // Without this count the loop would also pass if no glyph were drawn at all.
  EXPECT_GT(glyphs, 0);
}
