/*
 * Checks how a canvas turns anchors, pivots, sizes and scales into screen rectangles, how fade
 * groups pass alpha and pointer rules down the tree, and how tweens drive such values. The tests
 * set values on nodes, call Frame() and then read Screen() or the flattened tree, since rectangles
 * move only when the canvas lays out. Lengths are set in units of a 1080 x 1920 reference, while
 * expected rectangles are in pixels with y growing upwards. By default the width sets the scale,
 * so a 540-wide window gives half a pixel per unit.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::UiWorld;

namespace {
::testing::AssertionResult SameRect(const ScreenRect& seen, const ScreenRect& expected) {
  // A thousandth of a pixel, applied to each edge by itself, leaves room for float rounding but
  // not for a visible shift.
  const float e = 1e-3f;
  if (Approximately(seen.Min.x, expected.Min.x, e) && Approximately(seen.Min.y, expected.Min.y, e) &&
      Approximately(seen.Max.x, expected.Max.x, e) && Approximately(seen.Max.y, expected.Max.y, e))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << seen.Min.x << ", " << seen.Min.y << ")-(" << seen.Max.x << ", "
                                       << seen.Max.y << ") instead of (" << expected.Min.x << ", " << expected.Min.y
                                       << ")-(" << expected.Max.x << ", " << expected.Max.y << ")";
}

struct Placement {
  Vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
};
}  // namespace

TEST(CanvasLayout, AnchorsPivotAndScalesPlaceRectanglesOnASmallWindowAndATallPhone) {
  struct Case {
    const char* what;
    Placement child;
    // Zero stands for no parent at all: the child then lies directly on the canvas.
    float parentScale;  // of a 400 x 400 centred parent the child sits in
    ScreenRect at540x960;
    ScreenRect at1080x2340;
  };
  // At 540 x 960 a unit is half a pixel. The stretched strip takes the 1080 units between its
  // anchors plus its size of -40, so 1040 units or 520 pixels, centred on x 270: 10 to 530. In the
  // last case the parent is 400 * 0.5 * 0.5 = 100 pixels wide, which puts its top-right corner at
  // (320, 530), and the child, shrunk by both scales, is 100 * 0.5 * 0.5 = 25 pixels wide.
  const Case cases[] = {
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       0.0f,
       {{220, 455}, {320, 505}},
       {{440, 1120}, {640, 1220}}},
      {"top-left corner, inset",
       {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 100}},
       0.0f,
       {{10, 895}, {60, 945}},
       {{20, 2210}, {120, 2310}}},
      {"stretched along the bottom",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}},
       0.0f,
       {{10, 5}, {530, 65}},
       {{20, 10}, {1060, 130}}},
      {"pivot at its bottom-left",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}},
       0.0f,
       {{270, 480}, {320, 505}},
       {{540, 1170}, {640, 1220}}},
      {"top-right corner of a parent at half scale",
       {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}},
       0.5f,
       {{295, 505}, {320, 530}},
       {{590, 1220}, {640, 1270}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld ui;
    RectTransform* parent = nullptr;
    if (c.parentScale > 0.0f) {
      parent = &ui.Node("parent", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(400.0f));
      parent->SetLocalScale(Vec2(c.parentScale));
    }
    RectTransform& rect = ui.Node("child", parent);
    rect.SetAnchors(c.child.AnchorMin, c.child.AnchorMax);
    rect.SetPivot(c.child.Pivot);
    rect.SetAnchoredPosition(c.child.Position);
    rect.SetSizeDelta(c.child.Size);
    ui.pointer.Screen = {540, 960};
    ui.Frame();
    EXPECT_TRUE(SameRect(rect.Screen(), c.at540x960)) << "at 540 x 960";
    // The same world goes on to the second window, so the new size alone has to cause a fresh
    // layout; no rectangle was touched.
    ui.pointer.Screen = {1080, 2340};
    ui.Frame();
    EXPECT_TRUE(SameRect(rect.Screen(), c.at1080x2340)) << "at 1080 x 2340";
  }
}

TEST(CanvasLayout, MatchingTheHeightScalesByTheHeightAndBlendsInBetween) {
  struct Case {
    float match;
    float factor;  // pixels per reference unit on a 1080 x 2340 phone
  };
  // A 1080 x 2340 phone has the reference width and 1.21875 times its height. Halfway blends the
  // two as a geometric mean, sqrt(1 * 1.21875) or about 1.104, not as the average of about 1.109,
  // and the tolerance of 1e-4 tells these apart.
  for (const Case& c : {Case{Canvas::MatchWidth, 1.0f}, Case{Canvas::MatchHeight, 2340.0f / 1920.0f},
                        Case{0.5f, std::sqrt(2340.0f / 1920.0f)}}) {
    UiWorld ui;
    ui.canvas->SetMatchWidthOrHeight(c.match);
    RectTransform& rect = ui.Node("box", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(200.0f));
    ui.pointer.Screen = {1080, 2340};
    ui.Frame();
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.factor, 1e-4f) << c.match;
    EXPECT_NEAR(rect.Screen().Size().x, 200.0f * c.factor, 1e-3f) << c.match;
    EXPECT_NEAR(rect.Screen().Center().y, 1170.0f, 1e-3f) << "stays centred";
  }
}

TEST(CanvasLayout, AChangedRectangleMovesItsSubtreeAtTheNextFrameAndNoOtherRectangle) {
  UiWorld ui;
  RectTransform& panel = ui.Node("panel", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(400.0f));
  RectTransform& icon = ui.Node("icon", &panel);
  RectTransform& other = ui.Node("other", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(50.0f));
  ui.Frame();
  const ScreenRect iconBefore = icon.Screen(), otherBefore = other.Screen();
  EXPECT_FALSE(panel.IsDirty());
  panel.SetAnchoredPosition({100, 0});
  EXPECT_TRUE(panel.IsDirty());
  EXPECT_TRUE(SameRect(icon.Screen(), iconBefore)) << "nothing moves until the canvas lays out";
  ui.Frame();
  EXPECT_FALSE(panel.IsDirty());
  // 100 units at half a pixel each move the panel by 50 pixels, and its child goes along.
  EXPECT_TRUE(SameRect(icon.Screen(), {iconBefore.Min + Vec2(50, 0), iconBefore.Max + Vec2(50, 0)}));
  EXPECT_TRUE(SameRect(other.Screen(), otherBefore));
}

TEST(CanvasLayout, AMovedChildFollowsItsNewParentAndOnlyCanvasObjectsMovingFlattenAgain) {
  UiWorld ui;
  RectTransform& left = ui.Node("left", nullptr, {0, 0.5f}, {100, 0}, Vec2(200.0f));
  RectTransform& right = ui.Node("right", nullptr, {1, 0.5f}, {-100, 0}, Vec2(200.0f));
  RectTransform& child = ui.Node("child", &left, Vec2(0.5f), Vec2(0.0f), Vec2(20.0f));
  ui.Frame();
  EXPECT_NEAR(child.Screen().Center().x, 50.0f, 1e-3f);
  // The stamp grows when the canvas trees are flattened anew, so an equal stamp shows that the old
  // flat list was kept.
  const std::uint64_t flattened = Canvases::Of(ui.scene).TreeStamp();
  // Objects off the canvases (the board's) change parent all the time: the trees hold.
  GameObject& a = ui.scene.CreateObject("board piece");
  GameObject& b = ui.scene.CreateObject("pool");
  a.GetTransform().SetParent(&b.GetTransform());
  ui.Frame();
  EXPECT_EQ(Canvases::Of(ui.scene).TreeStamp(), flattened);
  // With false the child keeps its anchored position instead of its place on screen, so it lands
  // on the centre of right: 540 - 100 * 0.5 = 490.
  child.GetTransform().SetParent(&right.GetTransform(), false);
  ui.Frame();
  EXPECT_GT(Canvases::Of(ui.scene).TreeStamp(), flattened);
  EXPECT_NEAR(child.Screen().Center().x, 490.0f, 1e-3f);
}

TEST(FadeGroups, AlphaMultipliesAndBlockingAndInteractabilityHoldForEverythingBeneath) {
  struct Case {
    const char* what;
    float outerAlpha, innerAlpha;
    bool outerBlocks, outerInteractable, innerActive;
    float leafAlpha;
    bool leafCatches, leafInteractable;
  };
  // Alpha, catching and interactability are decided apart: a group at alpha 0 still catches while
  // it blocks, and a locked one catches without letting its controls act. Being inactive ends both
  // catching and interacting.
  const Case cases[] = {
      {"all open", 1.0f, 1.0f, true, true, true, 1.0f, true, true},
      {"alphas multiply", 0.5f, 0.4f, true, true, true, 0.2f, true, true},
      {"a panel that lets the pointer through lets it through below", 1.0f, 1.0f, false, true, true, 1.0f, false, true},
      {"a locked panel locks its controls, which still catch", 1.0f, 1.0f, true, false, true, 1.0f, true, false},
      {"an invisible panel still catches while it blocks", 0.0f, 1.0f, true, true, true, 0.0f, true, true},
      {"an inactive parent hides and frees its subtree", 1.0f, 1.0f, true, true, false, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiWorld ui;
    RectTransform& outer = ui.Node("outer", nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(600.0f));
    RectTransform& inner = ui.Node("inner", &outer, Vec2(0.5f), Vec2(0.0f), Vec2(400.0f));
    RectTransform& leaf = ui.Node("leaf", &inner);
    FadeGroup& outerGroup = outer.Owner().AddComponent<FadeGroup>();
    outerGroup.SetAlpha(c.outerAlpha);
    outerGroup.SetBlocksPointer(c.outerBlocks);
    outerGroup.SetInteractable(c.outerInteractable);
    inner.Owner().AddComponent<FadeGroup>().SetAlpha(c.innerAlpha);
    inner.Owner().SetActive(c.innerActive);
    HitArea& area = leaf.Owner().AddComponent<HitArea>();
    ui.Frame();
    // Nodes are listed in tree order and leaf is the last one, so it is found at the back; the
    // next check guards that.
    const CanvasNode& node = ui.canvas->Tree().Nodes().back();
    ASSERT_EQ(node.Rect, &leaf);
    if (c.innerActive) {
      EXPECT_FLOAT_EQ(node.Alpha, c.leafAlpha);
    }
    EXPECT_EQ(area.CatchesPointer(), c.leafCatches);
    EXPECT_EQ(node.Shown && node.Interactable, c.leafInteractable);
    EXPECT_EQ(ui.events.IsOverUi(leaf.Screen().Center()), c.leafCatches);
  }
}

TEST(UiTweensTest, AlphaPositionScaleAndColourReachTheirEndsAndStopWithTheirObject) {
  UiWorld ui;
  RectTransform& rect = ui.Node("panel");
  FadeGroup& group = rect.Owner().AddComponent<FadeGroup>();
  Image& image = rect.Owner().AddComponent<Image>();
  const Color red{1, 0, 0, 0.5f};
  UiTweens::FadeTo(ui.tweens, group, 0.0f, 0.25f);
  UiTweens::ColorTo(ui.tweens, image, red, 0.25f);
  UiTweens::MoveAnchoredTo(ui.tweens, rect, {40, -20}, 0.25f);
  UiTweens::ScaleTo(ui.tweens, rect, Vec2(2.0f), 0.25f);
  // Twenty frames outlast the tweens. The end values below are compared exactly, so each tween has
  // to set its end itself rather than stop a rounding error away.
  for (int i = 0; i < 20; ++i) ui.Frame();
  EXPECT_EQ(group.Alpha(), 0.0f);
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(40, -20));
  EXPECT_EQ(rect.LocalScale(), Vec2(2.0f));
  EXPECT_EQ(image.GetColor(), red);
  EXPECT_NEAR(rect.Screen().Size().x, 100.0f, 1e-3f) << "100 units at scale 2 on a half-size window";
  EXPECT_NEAR(rect.Screen().Center().x, 290.0f, 1e-3f) << "the layout followed the tweened position";

  // This tween lasts four times as long as the earlier ones, so it is still running after one
  // frame, when its panel is destroyed.
  UiTweens::MoveAnchoredTo(ui.tweens, rect, {0, 0}, 1.0f);
  ui.Frame();
  ui.scene.Destroy(rect.Owner());
  ui.Frame();
  EXPECT_EQ(ui.tweens.ActiveCount(), 0u) << "a destroyed panel's tweens end";
}
