#include <gtest/gtest.h>

#include <vector>

#include "UiWorld.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Slider.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
// A track 400 units wide across the middle of the canvas, its value at a half, with a
// box lying over its right end.
struct Track : UiWorld {
  Track() {
    RectTransform& track = Node("Track", nullptr, Vec2(0.5f), Vec2(0.0f), {400, 60});
    slider = &track.Owner().AddComponent<Slider>(input, events, Node("Fill", &track), Node("Knob", &track));
    slider->SetValue(0.5f);
    slider->AddValueChangedListener([this](float value) { heard.push_back(value); });
    Node("Over", nullptr, Vec2(0.5f), {180, 0}, {40, 60}).Owner().AddComponent<HitArea>();
    Frame();
  }
  /// A point on the track `share` of the way along (in the window's pixels).
  Vec2 Along(float share) const {
    const ScreenRect& rect = RectTransform::Of(slider->Owner()).Screen();
    return {rect.Min.x + share * (rect.Max.x - rect.Min.x), (rect.Min.y + rect.Max.y) * 0.5f};
  }
  Slider* slider = nullptr;
  std::vector<float> heard;
};
}  // namespace

TEST(Slider, APressOnTheTrackSetsTheValueAndADragCarriesItClampedUntilLetGo) {
  Track t;
  t.PointerTo(t.Along(0.25f), true);
  EXPECT_FLOAT_EQ(t.slider->Value(), 0.25f);
  t.PointerTo(t.Along(-0.5f), true);
  EXPECT_FLOAT_EQ(t.slider->Value(), 0.0f) << "held at the left end";
  t.PointerTo(t.Along(0.75f), false);
  EXPECT_FLOAT_EQ(t.slider->Value(), 0.75f) << "the release point counts";
  t.PointerTo(t.Along(0.1f), false);
  EXPECT_FLOAT_EQ(t.slider->Value(), 0.75f) << "let go";
  EXPECT_EQ(t.heard, (std::vector<float>{0.25f, 0.0f, 0.75f}));
  const auto& fill = RectTransform::Of(*t.scene.Find("Fill"));
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.75f);
}

TEST(Slider, PressesBesideItOrOnWhatLiesOverItLeaveTheValue) {
  Track t;
  const Vec2 above = t.Along(0.5f) + Vec2(0, 100);
  t.PointerTo(above, true);
  t.PointerTo(t.Along(0.2f), true);  // a press that began elsewhere, dragged over the track
  t.PointerTo(t.Along(0.2f), false);
  t.Tap(t.Along(0.97f));  // on the box over the right end
  EXPECT_FLOAT_EQ(t.slider->Value(), 0.5f);
  EXPECT_TRUE(t.heard.empty());
}
