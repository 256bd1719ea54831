// Timing, loops, killing and callbacks of the tween manager.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenWorld.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace Tamber::Engine;
using Tamber::Engine::Testing::TweenWorld;

namespace {
const float Pi = 3.14159265358979f;
}

TEST(Ease, StartsAtZeroEndsAtOneAndHitsKnownHalfwayValues) {
  const struct {
    Ease ease;
    float half;
  } cases[] = {
      {Ease::Linear, 0.5f},
      {Ease::OutQuad, 0.75f},
      {Ease::InSine, 1.0f - std::cos(Pi / 4.0f)},
      {Ease::OutSine, std::sin(Pi / 4.0f)},
      {Ease::OutBack, 1.0876975f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f) << static_cast<int>(c.ease);
  }
}

using Tweening = TweenWorld;

TEST_F(Tweening, OutQuadIsTheDefaultEase) {
  float value = 0.0f;
  tweens.To(value, 1.0f, 1.0f);
  // Half of the 60 frames. A linear ease would stand at 0.5 here, OutQuad stands at 0.75.
  Step(30);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(Tweening, LoopsEndWhereTheirLastRunEnds) {
  const struct {
    LoopType type;
    int count;
    float end;
    int frames;  // at 30 frames per loop
  } cases[] = {
      {LoopType::Yoyo, 2, 0.0f, 60},
      {LoopType::Yoyo, 3, 4.0f, 90},
      {LoopType::Restart, 2, 4.0f, 60},
  };
  for (const auto& c : cases) {
    // Put back for each case, since the tween starts from wherever the last one left the
    // transform.
    transform.SetLocalPosition({0, 0, 0});
    Tween tween = tweens.LocalMoveTo(transform, {4, 0, 0}, 0.5f).SetLoops(c.count, c.type).SetEase(Ease::Linear);
    // One run of 0.5 s is 30 frames, so 15 linear frames reach the middle, 2 of 4.
    Step(15);
    EXPECT_NEAR(transform.LocalPosition().x, 2.0f, 1e-3f);
    Step(25);  // a third into the second run: on its way back for a yoyo, out again for a restart
    EXPECT_NEAR(transform.LocalPosition().x, c.type == LoopType::Yoyo ? 8.0f / 3.0f : 4.0f / 3.0f, 1e-3f);
    // The 40 counts the 15 and 25 frames stepped above. With the rest it must give the length of
    // all runs, 30 frames each.
    const int frames = 40 + RunToEnd(tween);
    EXPECT_NEAR(frames, c.frames, 1) << c.count;
    // An even number of yoyo runs ends back at the start, an odd number at the target. A restart
    // ends at the target whatever the count.
    EXPECT_EQ(transform.LocalPosition(), Vec3(c.end, 0, 0)) << c.count;
  }
}

TEST_F(Tweening, CompletionCallbackRunsOnceAfterAllLoops) {
  float value = 0.0f;
  std::vector<float> seenAtCompletion;
  // The value is recorded inside the callback, so the single entry expected below proves both how
  // often it ran and what the value was by then.
  tweens.To(value, 1.0f, 0.25f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { seenAtCompletion.push_back(value); });
  // Three runs of 0.25 s take 45 frames, so one frame before that nothing may have been called.
  // The 120 frames that follow would expose a second call.
  Step(44);
  EXPECT_TRUE(seenAtCompletion.empty());
  Step(120);
  EXPECT_EQ(seenAtCompletion, std::vector<float>{1.0f});
}

TEST_F(Tweening, ForeverLoopsRunUntilKilled) {
  float value = 0.0f;
  // A loop count of -1 means no end. The 600 frames below are 10 s, a hundred runs of 0.1 s.
  Tween tween = tweens.To(value, 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
  Step(600);
  EXPECT_TRUE(tween.IsActive());
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, CompletingLandsExactlyOnTheEndBeforeTheCallback) {
  // Awkward decimals and an overshooting ease: a blend that lands by arithmetic would miss.
  const Vec3 start{0.1f, 0.2f, 0.3f}, end{0.7f, -1.3f, 2.9f};
  // The same checks hold for a tween that runs out by itself and for one completed from outside.
  for (const bool early : {false, true}) {
    transform.SetPosition(start);
    Vec3 seen{0.0f};
    int completions = 0;
    Tween tween = tweens.MoveTo(transform, end, 0.7f).SetEase(Ease::OutBack).OnComplete([&] {
      // Read inside the callback, which shows that the end value is written before the callback
      // runs and not after it.
      seen = transform.Position();
      ++completions;
    });
    Step(10);
    // Ten of 42 frames have passed. Kill(true) jumps to the end and runs the completion callback,
    // so the RunToEnd below has nothing left to do.
    if (early) tween.Kill(true);
    RunToEnd(tween);
    // Extra frames, in which a second callback or a late write to the position would show.
    Step(5);
    EXPECT_EQ(seen, end) << early;
    EXPECT_EQ(transform.Position(), end) << early;
    EXPECT_EQ(completions, 1) << early;
  }
}

TEST_F(Tweening, KillByIdStopsTheFamilyWhereItIsWithoutCompleting) {
  float a = 0.0f, b = 0.0f, other = 0.0f;
  int completions = 0;
  auto count = [&] { ++completions; };
  tweens.To(a, 1.0f, 1.0f).SetId("hop").OnComplete(count);
  // Still waiting out its delay when the family is killed, so the kill must also reach tweens that
  // have not started.
  tweens.To(b, 1.0f, 1.0f).SetId("hop").SetDelay(2.0f).OnComplete(count);
  // This id begins with "hop" but is not equal to it. A kill that matched prefixes would stop this
  // one too.
  Tween survivor = tweens.To(other, 1.0f, 1.0f).SetId("hopper").OnComplete(count);
  Step(20);
  const float aWhenKilled = a;
  tweens.Kill("hop");
  // The delayed tween would have needed 180 frames, so 200 are enough to show that it is gone.
  Step(200);
  EXPECT_EQ(a, aWhenKilled);
  EXPECT_GT(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(other, 1.0f);
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_EQ(completions, 1);  // the survivor's
}

TEST_F(Tweening, DelayedCallsFollowTheirClock) {
  const struct {
    bool unscaled;
    float timeScale;
    bool fires;
  } cases[] = {{true, 0.0f, true}, {false, 0.0f, false}, {false, 1.0f, true}, {false, 0.5f, false}};
  // A call on the scaled clock sees 0.75 s multiplied by the time scale: at 0.5 that is 0.375 s,
  // short of the 0.5 s it waits for. The unscaled one fires even with time stopped.
  for (const auto& c : cases) {
    Time::SetTimeScale(c.timeScale);
    bool fired = false;
    tweens.DelayedCall(
        0.5f, [&] { fired = true; }, c.unscaled);
    Step(45);  // 0.75 s of real time
    EXPECT_EQ(fired, c.fires) << c.unscaled << " at scale " << c.timeScale;
    // A call that did not fire still refers to this round's local variable, so it must be gone
    // before the round ends.
    tweens.KillAll();
  }
}

TEST_F(Tweening, DelayDefersReadingTheStartValue) {
  Tween tween = tweens.MoveTo(transform, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_FALSE(tween.IsPlaying());
  transform.SetPosition({6, 0, 0});  // moved by something else while the tween waits
  // Frame 25 of a 30-frame delay, so the position set from outside must still stand untouched.
  Step(10);
  EXPECT_EQ(transform.Position(), Vec3(6, 0, 0));
  Step(35);  // half a second past the delay
  EXPECT_TRUE(tween.IsPlaying());
  // The tween starts from 6, read when the delay ended, and halfway to 10 is 8. Had it read the
  // start value when it was created, it would be at 5.
  EXPECT_NEAR(transform.Position().x, 8.0f, 1e-3f);
}

TEST_F(Tweening, CallbackStartingATweenDoesNotAdvanceItThatFrame) {
  float first = 0.0f, second = 0.0f;
  Tween started;
  // The handle is declared outside because the callback assigns it. The new tween is linear so
  // that one frame moves it by a plain 1/60.
  tweens.To(first, 1.0f, 0.1f).OnComplete([&] { started = tweens.To(second, 1.0f, 1.0f).SetEase(Ease::Linear); });
  // A freed slot after the first one's: the new tween lands in it, ahead of the walk.
  float spare = 0.0f;
  tweens.To(spare, 1.0f, 1.0f).Kill();
  // Six frames are 0.1 s, so the first tween completes, and the second is created, during the last
  // of them. Had that frame also advanced the new tween, its value would not be 0.
  Step(6);
  ASSERT_TRUE(started.IsActive());
  EXPECT_EQ(second, 0.0f);
  Step();
  EXPECT_NEAR(second, 1.0f / 60.0f, 1e-4f);
}

TEST_F(Tweening, CallbackKillingItsFamilyStopsTweensLaterInTheSameFrame) {
  float before = 0.0f, killer = 0.0f, after = 0.0f;
  int completions = 0;
  tweens.To(before, 1.0f, 1.0f).SetId("wave").OnComplete([&] { ++completions; });
  // The three tweens are updated in the order they were created. When this callback runs, the
  // first has moved in this frame and the third has not, so the third must be skipped although the
  // walk had yet to reach it.
  Tween self = tweens.To(killer, 1.0f, 1.0f).SetId("wave").OnUpdate([&] { tweens.Kill("wave"); });
  tweens.To(after, 1.0f, 1.0f).SetId("wave").OnComplete([&] { ++completions; });
  Step();
  const float beforeAfterOneFrame = before;
  EXPECT_GT(before, 0.0f);  // already applied when the family was killed
  EXPECT_GT(killer, 0.0f);
  EXPECT_EQ(after, 0.0f);
  EXPECT_FALSE(self.IsActive());
  // Longer than the 60 frames each tween needed, so a survivor would have moved on and completed.
  Step(100);
  EXPECT_EQ(before, beforeAfterOneFrame);
  EXPECT_EQ(after, 0.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, CallbackCompletingItselfRunsCompletionOnce) {
  float value = 0.0f;
  int completions = 0;
  // Declared before it is assigned, because both callbacks use the handle.
  Tween tween;
  // The first frame's update callback completes the tween, and the completion callback asks for
  // completion again while it is running. That nested call must do nothing, or the callback would
  // call itself without end.
  tween = tweens.To(value, 5.0f, 1.0f).OnUpdate([&] { tween.Kill(true); }).OnComplete([&] {
    ++completions;
    tween.Kill(true);
  });
  Step(3);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, DestroyedTargetEndsItsTweensQuietly) {
  auto& fade = object.AddComponent<FadeGroup>();
  float mirrored = 0.0f;
  int callbacks = 0;
  auto note = [&] { ++callbacks; };
  Tween move = tweens.MoveTo(transform, {1, 2, 3}, 1.0f).OnComplete(note);
  UiTweens::FadeTo(tweens, fade, 0.0f, 1.0f).OnComplete(note);
  // A getter/setter tween reaching into the object, bound to it.
  auto getScale = [&] { return transform.LocalScale(); };
  auto setScale = [&](const Vec3& v) { transform.SetLocalScale(v); };
  // The manager cannot tell what a getter and setter touch. BindTo names the object, so that the
  // tween ends with it instead of calling into freed memory.
  tweens.To(getScale, setScale, Vec3(2.0f), 1.0f).BindTo(object).OnUpdate([&] { mirrored = transform.LocalScale().x; });
  Step(10);
  callbacks = 0;
  const float mirroredAtDestroy = mirrored;
  // A step updates the tweens before it frees destroyed objects. The first update after this
  // therefore meets an object that is destroyed but still in memory, and the later ones an object
  // that is gone.
  scene.Destroy(object);
  Step(100);  // the object is freed after the first of these frames
  EXPECT_EQ(callbacks, 0);
  // The update callback copies the scale, so an unchanged copy shows that it did not run again.
  EXPECT_EQ(mirrored, mirroredAtDestroy);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, InactiveTargetKeepsTweening) {
  Tween tween = tweens.LocalMoveTo(transform, {1, 0, 0}, 0.5f);
  // Switching an object off does not end its tweens, unlike destroying it.
  object.SetActive(false);
  RunToEnd(tween);
  EXPECT_EQ(transform.LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(Tweening, StaleHandleIsDeadAndLeavesTheSlotsNextTweenAlone) {
  float a = 0.0f, b = 0.0f;
  Tween old = tweens.To(a, 1.0f, 0.1f);
  RunToEnd(old);
  Tween next = tweens.To(b, 1.0f, 1.0f);  // reuses the freed slot
  // The old handle points at a slot that now belongs to another tween, so the kill and the chained
  // setters below must all be ignored.
  old.Kill();
  old.SetEase(Ease::Linear).SetLoops(-1).OnComplete([] { FAIL() << "a dead handle changed a live tween"; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(next.IsActive());
  // Exactly 60 frames, which also shows that the endless loop count asked for through the old
  // handle did not reach this tween.
  EXPECT_EQ(RunToEnd(next), 60);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(Tweening, PausedTweenHoldsStill) {
  float value = 0.0f;
  Tween tween = tweens.To(value, 1.0f, 1.0f);
  Step(10);
  tween.Pause();
  const float held = value;
  Step(100);
  EXPECT_EQ(value, held);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  // The 100 paused frames do not count: 10 of 60 were played before them, so 50 remain.
  EXPECT_EQ(RunToEnd(tween), 50);
}

// A newer tween of the same value takes over when it starts, whatever slot either sits in;
// values of other targets, other properties and turns that add up keep running side by side.
TEST_F(Tweening, ANewerTweenOfTheSameValueTakesOverWhenItStarts) {
  GameObject& other = scene.CreateObject("other");
  RectTransform& rect = other.AddComponent<RectTransform>();
  const struct {
    const char* what;
    // Functions rather than finished tweens, so that each pair is created inside the loop, after
    // the scales were reset and the spare slot was filled.
    std::function<Tween()> older, newer;
    bool olderRuns;
    int delayFrames = 0;  ///< the newer one's delay
  } cases[] = {
      {"a transform's scale", [&] { return tweens.ScaleTo(transform, Vec3(0.0f), 1.0f); },
       [&] { return tweens.ScaleTo(transform, Vec3(2.0f), 0.5f); }, false},
      {"a punch of the scale over a scaling", [&] { return tweens.ScaleTo(transform, Vec3(0.0f), 1.0f); },
       [&] { return tweens.PunchScale(transform, Vec3(0.2f), 0.5f); }, false},
      {"a canvas rectangle's scale", [&] { return UiTweens::ScaleTo(tweens, rect, Vec2(0.0f), 1.0f); },
       [&] { return UiTweens::ScaleTo(tweens, rect, Vec2(2.0f), 0.5f); }, false},
      {"a newer one still waiting out its delay", [&] { return tweens.ScaleTo(transform, Vec3(0.0f), 1.0f); },
       [&] { return tweens.ScaleTo(transform, Vec3(2.0f), 0.5f).SetDelay(0.2f); }, false, 12},
      {"another property of the same transform", [&] { return tweens.ScaleTo(transform, Vec3(0.0f), 1.0f); },
       [&] { return tweens.LocalMoveTo(transform, Vec3(1.0f), 0.5f); }, true},
      {"another rectangle property", [&] { return UiTweens::ScaleTo(tweens, rect, Vec2(0.0f), 1.0f); },
       [&] { return UiTweens::MoveAnchoredTo(tweens, rect, Vec2(9.0f), 0.5f); }, true},
      {"turns that add up", [&] { return tweens.LocalRotateBy(transform, Vec3(0, 0, 90), 1.0f); },
       [&] { return tweens.LocalRotateBy(transform, Vec3(0, 0, 90), 0.5f); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    transform.SetLocalScale(Vec3(1.0f));
    rect.SetLocalScale(Vec2(1.0f));
    // The newer tween reuses the slot of one that ended, before the older one's: the
    // manager's walk meets the newer first.
    tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f);
    bool completed = false;
    Tween older = c.older().OnComplete([&] { completed = true; });
    // The filler tween with no duration ends in these frames and frees its slot, while the older
    // one gets under way.
    Step(5);
    Tween newer = c.newer();
    Step();
    if (c.delayFrames > 0) {
      EXPECT_TRUE(older.IsActive()) << "until the newer one starts";
      // A delay of 0.2 s is 12 frames. With the frame stepped above that makes 13, so the newer
      // tween has started by now.
      Step(c.delayFrames);
    }
    EXPECT_EQ(older.IsActive(), c.olderRuns);
    EXPECT_TRUE(newer.IsActive());
    RunToEnd(newer);
    // Returns at once for a tween that was taken over; one left running still has part of its
    // second to go.
    RunToEnd(older);
    EXPECT_EQ(completed, c.olderRuns) << "a tween taken over ends without its callbacks";
    // Here the older tween heads for 0 and the newer for 2, so the final scale tells which of them
    // wrote last.
    if (std::string(c.what) == "a transform's scale") {
      EXPECT_EQ(transform.LocalScale(), Vec3(2.0f)) << "the newer one's end";
    }
  }
}
