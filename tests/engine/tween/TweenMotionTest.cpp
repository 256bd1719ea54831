// What the tweens do to their targets: paths, rotations, punches and shakes, speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/tween/TweenWorld.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiTweens.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::TweenWorld;

using TweenMotion = TweenWorld;

// The last argument of each call is a speed, in units or degrees per second. SetSpeedBased makes
// the duration the distance divided by it: 3 / 2 = 1.5 s for the moves and 90 / 45 = 2 s for the
// turns.
TEST_F(TweenMotion, SpeedBasedDurationIsDistanceOverSpeed) {
  const struct {
    std::string name;
    std::function<Tween(Tweens&, Transform&)> start;
    float duration;
  } cases[] = {
      {"move 3 at 2/s",
       [](Tweens& t, Transform& x) {
         return t.MoveTo(x, {3, 0, 0}, 2.0f);
       },
       1.5f},
      {"straight path 3 at 2/s",
       [](Tweens& t, Transform& x) {
         return t.PathTo(x, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 2.0f);
       },
       1.5f},
      {"turn 90 at 45/s",
       [](Tweens& t, Transform& x) {
         return t.LocalRotateBy(x, {0, 0, 1}, 90.0f, 45.0f);
       },
       2.0f},
      {"rotate to 90 at 45/s", [](Tweens& t, Transform& x) { return t.LocalRotateTo(x, Quat::Euler(90, 0, 0), 45.0f); },
       2.0f},
  };
  for (const auto& c : cases) {
    // Each case starts from the same pose, because the distance to a fixed target, and with it the
    // expected duration, depends on where the transform is.
    transform.SetPosition({0, 0, 0});
    transform.SetLocalRotation(Quat::Identity());
    Tween tween = c.start(tweens, transform).SetSpeedBased();
    // The distance depends on the start value, so the duration is checked only after a first frame
    // has run.
    Step();
    EXPECT_NEAR(tween.Duration(), c.duration, 1e-3f) << c.name;
    // The 1 is the frame already stepped above. A duration of 1.5 s is 90 frames at 60 per second,
    // and one frame either way is allowed for rounding.
    EXPECT_NEAR(1 + RunToEnd(tween), c.duration * 60.0f, 1.0f) << c.name;
  }
}

TEST_F(TweenMotion, PathIsFollowedAtConstantSpeedThroughItsPoints) {
  // A U-turn: three legs with two right-angle corners, where a curve parameterised by
  // anything but arc length would visibly slow down and speed up.
  const std::vector<Vec3> points{{2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  // At 3 units per second a frame of 1/60 s covers 0.05 units.
  const float speed = 3.0f;
  Tween tween = tweens.PathTo(transform, points, speed).SetSpeedBased().SetEase(Ease::Linear);
  std::vector<float> steps;
  Vec3 previous = transform.Position();
  bool passedCorner = false;
  while (tween.IsActive()) {
    Step();
    steps.push_back(glm::length(transform.Position() - previous));
    previous = transform.Position();
    // Positions are about 0.05 apart, so a path that runs through the point must have a frame
    // ending within 0.06 of it.
    passedCorner |= glm::length(transform.Position() - points[1]) < 0.06f;
  }
  EXPECT_TRUE(passedCorner);
  EXPECT_EQ(transform.Position(), points.back());
  steps.pop_back();  // the last frame covers only what was left
  const auto [slowest, fastest] = std::minmax_element(steps.begin(), steps.end());
  // Both the slowest and the fastest frame must lie within half a percent of 0.05, so one uneven
  // frame is enough to fail.
  EXPECT_NEAR(*slowest, speed / 60.0f, 0.005f * speed / 60.0f);
  EXPECT_NEAR(*fastest, speed / 60.0f, 0.005f * speed / 60.0f);
}

TEST_F(TweenMotion, PunchesAndShakesEndExactlyAtTheirStart) {
  Vec3 anchored{5.0f, -3.0f, 0.0f};  // a UI element's anchored position
  // The accessor cases reach a plain Vec3 through this pair, which shows that a punch or shake
  // needs no transform as its target.
  auto get = [&] { return anchored; };
  auto set = [&](const Vec3& v) { anchored = v; };
  const struct {
    std::string name;
    std::function<Tween(Tweens&, Transform&)> start;
    std::function<Vec3()> value;
  } cases[] = {
      {"punch scale",
       [](Tweens& t, Transform& x) {
         return t.PunchScale(x, {0.3f, 0.3f, -0.2f}, 0.6f, 6, 0.5f);
       },
       [&] { return transform.LocalScale(); }},
      {"punch position",
       [](Tweens& t, Transform& x) {
         return t.PunchPosition(x, {0, 0, 0.4f}, 0.5f);
       },
       [&] { return transform.LocalPosition(); }},
      {"punch accessor",
       [&](Tweens& t, Transform&) {
         return t.Punch(get, set, {1, 1, 0}, 0.5f, 3, 1.0f);
       },
       [&] { return anchored; }},
      {"shake position",
       [](Tweens& t, Transform& x) {
         return t.ShakePosition(x, 0.5f, {0.3f, 0.3f, 0.3f});
       },
       [&] { return transform.LocalPosition(); }},
      {"shake scale",
       [](Tweens& t, Transform& x) {
         return t.ShakeScale(x, 0.4f, {0.2f, 0.2f, 0}, 20);
       },
       [&] { return transform.LocalScale(); }},
      {"shake accessor",
       [&](Tweens& t, Transform&) {
         return t.Shake(get, set, 0.5f, {8, 8, 0});
       },
       [&] { return anchored; }},
  };
  // Uneven starting values, so a tween that ended at zero or at unit scale instead of at its own
  // start would be caught.
  transform.SetLocalPosition({1.25f, 0.5f, -0.75f});
  transform.SetLocalScale({1.1f, 0.9f, 1.0f});
  for (const auto& c : cases) {
    const Vec3 start = c.value();
    Tween tween = c.start(tweens, transform);
    float farthest = 0.0f;
    while (tween.IsActive()) {
      Step();
      // Ending at the start would also hold for a tween that did nothing, so the largest distance
      // from it is kept and must exceed 0.05.
      farthest = std::max(farthest, glm::length(c.value() - start));
    }
    EXPECT_GT(farthest, 0.05f) << c.name << " never moved";
    // Compared exactly, because a small error left by each punch or shake would add up over
    // repeated use.
    EXPECT_EQ(c.value(), start) << c.name;
  }
}

TEST_F(TweenMotion, RotateToTakesTheShortWayRound) {
  Transform& parent = scene.CreateObject("board").GetTransform();
  // The turned parent makes the local and the world rotation differ, so a tween that read or wrote
  // the wrong one would show.
  parent.SetRotation(Quat::Euler(0, 90, 0));
  transform.SetParent(&parent);
  for (const bool world : {false, true}) {
    auto read = [&] { return world ? transform.Rotation() : transform.LocalRotation(); };
    world ? transform.SetRotation(Quat::Euler(0, 0, 350)) : transform.SetLocalRotation(Quat::Euler(0, 0, 350));
    const Quat to = Quat::Euler(0, 0, 10);
    Tween tween = world ? tweens.RotateTo(transform, to, 1.0f) : tweens.LocalRotateTo(transform, to, 1.0f);
    tween.SetEase(Ease::Linear);
    // Through 355, 0 and 5 degrees; the long way would pass 265, 180 and 95.
    for (const float expected : {355.0f, 0.0f, 5.0f}) {
      // The short way from 350 to 10 is 20 degrees in 60 frames, so 15 frames of a linear ease
      // turn it by 5.
      Step(15);
      EXPECT_TRUE(Approximately(read(), Quat::Euler(0, 0, expected), 1e-5f)) << world << " at " << expected;
    }
    RunToEnd(tween);
    EXPECT_TRUE(Approximately(read(), to)) << world;
  }
}

TEST_F(TweenMotion, AdditiveLocalTurnsCompose) {
  const Quat start = Quat::Euler(0, 30, 0);
  transform.SetLocalRotation(start);
  // Two quarter turns about local x, given two ways, with different timing: together a half turn.
  tweens.LocalRotateBy(transform, {90, 0, 0}, 0.4f);
  // The delay and the duration add up to 0.8 s, or 48 frames, so both turns are over after the 60
  // frames below. They overlap on the way, so neither may write a rotation worked out from its own
  // start alone.
  tweens.LocalRotateBy(transform, {1, 0, 0}, 90.0f, 0.7f).SetEase(Ease::InSine).SetDelay(0.1f);
  Step(60);
  // The half turn stands to the right of the start rotation, so its axis is the object's own x and
  // not the parent's.
  EXPECT_TRUE(Approximately(transform.LocalRotation(), start * Quat::AngleAxis(180, {1, 0, 0}), 1e-5f));
}

TEST_F(TweenMotion, RestartedAdditiveTurnKeepsAddingAlsoWhenCompletedEarly) {
  for (const bool early : {false, true}) {
    transform.SetLocalRotation(Quat::Identity());
    // No loop type is given, and each run adds to what the last one left: 3 * 90 = 270 degrees.
    Tween spin = tweens.LocalRotateBy(transform, {0, 1, 0}, 90.0f, 0.5f).SetLoops(3).SetEase(Ease::Linear);
    Step(10);
    // Ten frames are a third of the first 30-frame run. Completing here must add the rest of that
    // run and the two runs that have not begun, or the final angle falls short of 270.
    if (early) spin.Kill(true);
    RunToEnd(spin);
    EXPECT_TRUE(Approximately(transform.LocalRotation(), Quat::AngleAxis(270, {0, 1, 0}), 1e-5f)) << early;
  }
}

TEST_F(TweenMotion, RotateAroundTipsOverAPivot) {
  // The donut lying on cell (0, 0) tips over its +x edge onto cell (1, 0).
  transform.SetPosition({0, 0, 0.25f});
  const Vec3 pivot{0.5f, 0, 0}, axis{0, 1, 0};
  Tween tip = tweens.RotateAround(transform, pivot, axis, 180.0f, 0.3f);
  RunToEnd(tip);
  // The offset from the pivot is (-0.5, 0, 0.25). Half a turn about y makes it (0.5, 0, -0.25),
  // and adding the pivot back gives (1, 0, -0.25).
  EXPECT_TRUE(Approximately(transform.Position(), {1, 0, -0.25f}, 1e-5f));
  EXPECT_TRUE(Approximately(transform.Rotation(), Quat::AngleAxis(180, axis), 1e-5f));
}

TEST_F(TweenMotion, FadeAndColourReachTheirEnds) {
  auto& fade = object.AddComponent<FadeGroup>();
  Color tint = Color::White();
  // This ease overshoots, so the alpha passes 0.25 before it settles, yet the end value is
  // compared exactly below.
  Tween out = UiTweens::FadeTo(tweens, fade, 0.25f, 0.3f).SetEase(Ease::OutBack);
  tweens.To([&] { return tint; }, [&](const Color& c) { tint = c; }, Color{0.2f, 0.4f, 0.6f, 0.5f}, 0.3f);
  Step(9);
  EXPECT_LT(fade.Alpha(), 1.0f);
  RunToEnd(out);
  // RunToEnd watches only the fade, so one more frame leaves room for the colour tween of the same
  // length to finish.
  Step();
  EXPECT_EQ(fade.Alpha(), 0.25f);
  EXPECT_EQ(tint, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}
