/*
 * Feeds hand-made draw lists, one per frame, to StillUnderVeil and compares its answers with the
 * expected steps: draw everything, keep what lies beneath the backdrop, or copy what was kept.
 * ListOf() builds a list from a Frame, and a table runs each sequence through a new veil, because
 * an answer depends on the frames before it. Two more tests cover an opaque quad on top and the
 * effect of Forget().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/StillUnderVeil.h"

using namespace Tamber::Engine;
using namespace Tamber::Platform;
using Step = StillUnderVeil::Step;

namespace {
constexpr Vec2 Screen{540, 960};

// One frame's canvas: `under` small quads (the game's interface beneath), a box over the
// whole window of `alpha` (rounded, or only part of the window, as told), then `above` small
// quads (the screen fading in).
struct Frame {
  // The defaults let a case give the opacity alone: {0.6f} is a full, square backdrop with three
  // quads beneath and five above.
  float Alpha;
  int Under = 3, Above = 5;
  bool Rounded = false, Partial = false;
};

DrawList ListOf(const Frame& f) {
  DrawList list;
  list.UiScreenSize = Screen;
  const auto small = [&list] { list.AddUiQuad({{10, 10}, {40, 40}, {0, 0}, {1, 1}, Color::White(), UiShape::Box}); };
  for (int i = 0; i < f.Under; ++i) small();
  // The partial box ends at 864 of 960 pixels, leaving a strip of the window uncovered.
  const Vec2 max = f.Partial ? Vec2(Screen.x, Screen.y * 0.9f) : Screen;
  list.AddUiQuad({{0, 0}, max, {0, 0}, {1, 1}, Color{0.1f, 0.2f, 0.3f, f.Alpha}, UiShape::Box, f.Rounded ? 20.0f : 0.0f});
  for (int i = 0; i < f.Above; ++i) small();
  return list;
}

struct Case {
  // Frames and Steps pair up by position, so both need the same length.
  const char* Name;
  std::vector<Frame> Frames;
  std::vector<Step> Steps;
};

// Comparing words makes a failure readable, and a missing or extra step shows up as well.
std::string Describe(const std::vector<Step>& steps) {
  std::string out;
  for (Step s : steps) out += s == Step::Draw ? "draw " : s == Step::Keep ? "keep " : "copy ";
  return out;
}
}  // namespace

TEST(StillUnderVeil, HoldsTheBoardStillUnderABackdropFadingInOnceItIsHalfOpaqueUntilItFadesOut) {
  // A veil's first frame is drawn, having nothing to compare with: 0.6 is kept when 0.4 came
  // before it, but drawn when it opens the sequence. Falling opacity is drawn at once, even right
  // after a copy, as with 0.8 followed by 0.7.
  const std::vector<Case> cases{
      {"fading in, then whole (a cover hides the rest)",
       {{0.2f}, {0.4f}, {0.6f}, {0.8f}, {1.0f}},
       {Step::Draw, Step::Draw, Step::Keep, Step::Copy, Step::Draw}},
      {"fading out: the game beneath shows live", {{0.9f}, {0.7f}, {0.5f}}, {Step::Draw, Step::Draw, Step::Draw}},
      {"standing at 95 %: kept once seen twice", {{0.95f}, {0.95f}, {0.95f}}, {Step::Draw, Step::Keep, Step::Copy}},
      {"turning back while fading in", {{0.6f}, {0.7f}, {0.8f}, {0.7f}}, {Step::Draw, Step::Keep, Step::Copy, Step::Draw}},
      {"confetti joining beneath: the same backdrop",
       {{0.6f, 3}, {0.7f, 4}, {0.8f, 6}},
       {Step::Draw, Step::Keep, Step::Copy}},
      {"the screen above changing: another backdrop, kept again",
       {{0.6f}, {0.7f}, {0.75f, 3, 7}, {0.8f, 3, 7}},
       {Step::Draw, Step::Keep, Step::Draw, Step::Keep}},
      {"a thin shade never", {{0.2f}, {0.2f}, {0.2f}}, {Step::Draw, Step::Draw, Step::Draw}},
      {"a rounded box is no backdrop", {{0.6f, 3, 5, true}, {0.8f, 3, 5, true}}, {Step::Draw, Step::Draw}},
      {"nor one short of the window", {{0.6f, 3, 5, false, true}, {0.8f, 3, 5, false, true}}, {Step::Draw, Step::Draw}},
  };
  for (const Case& c : cases) {
    StillUnderVeil veil;
    std::vector<Step> steps;
    for (const Frame& f : c.Frames) {
      steps.push_back(veil.Next(ListOf(f)));
    }
    EXPECT_EQ(Describe(steps), Describe(c.Steps)) << c.Name;
  }
}

TEST(StillUnderVeil, ABackdropUnderAWholeCoverIsNone) {
  StillUnderVeil veil;
  // Three frames, because a steady backdrop without the cover would be kept at the second and
  // copied at the third.
  for (int i = 0; i < 3; ++i) {
    DrawList list = ListOf({0.8f});
    list.AddUiQuad({{0, 0}, Screen, {0, 0}, {1, 1}, Color{0, 0, 0, 1}, UiShape::Box});  // an opaque screen on top
    EXPECT_EQ(veil.Next(list), Step::Draw);
  }
}

TEST(StillUnderVeil, ForgettingKeepsAnewAtTheNextVeiledFrame) {
  StillUnderVeil veil;
  veil.Next(ListOf({0.6f}));
  ASSERT_EQ(veil.Next(ListOf({0.7f})), Step::Keep);
  veil.Forget();
  // Keep and not Draw, as a new veil would answer: the frame at 0.7 still counts as seen.
  EXPECT_EQ(veil.Next(ListOf({0.8f})), Step::Keep);
  EXPECT_EQ(veil.Next(ListOf({0.9f})), Step::Copy);
}
