/*
 * Runs coroutine routines on a component of a real scene and checks when they start, wait, resume
 * and stop. The tests stand in for the engine loop: StartRoutine runs a body up to its first wait,
 * and later calls of Frame move the clock and the scene on. Progress is read from string vectors
 * that the coroutines append to, and from the number of routines the scene still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

using namespace Tamber::Engine;

namespace {
struct Host : Component {};

class RoutineTest : public testing::Test {
 protected:
  // The clock is static and shared by the tests, one of which sets the time scale to zero, so it
  // is reset on both sides of each test.
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  // Time moves first so that waits resumed in this frame see the new step. Destroyed objects are
  // freed last, after updates and routines have run.
  void Frame(float dt = 0.1f) {
    Time::BeginFrame(dt);
    scene.RunStarts();
    scene.UpdateComponents();
    scene.ResumeRoutines();
    scene.FreeDestroyed();
  }
  Scene scene;
  // Initialised from scene, so it has to stay declared after it.
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  std::vector<std::string> steps;
};

// The coroutine keeps a reference to the vector, which must outlive the routine.
Routine Steps(std::vector<std::string>& steps, float seconds, bool unscaled = false) {
  steps.push_back("begin");
  co_await WaitSeconds{seconds, unscaled};
  steps.push_back("waited");
  co_await NextFrame{};
  steps.push_back("end");
}
}  // namespace

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenWaitsItsSeconds) {
  host.StartRoutine(Steps(steps, 0.25f));
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});
  Frame();
  Frame();
  EXPECT_EQ(steps.size(), 1u);
  // After two frames 0.2 s is still short of 0.25 s.
  Frame();  // 0.3 s have passed
  EXPECT_EQ(steps.back(), "waited");
  Frame();
  EXPECT_EQ(steps.back(), "end");
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AZeroWaitStillTakesOneFrameAndScaledTimeCanStandStill) {
  host.StartRoutine(Steps(steps, 0.0f));
  EXPECT_EQ(steps.size(), 1u);
  Frame();
  EXPECT_EQ(steps.back(), "waited");

  Time::SetTimeScale(0.0f);
  std::vector<std::string> scaled, realtime;
  host.StartRoutine(Steps(scaled, 0.1f));
  host.StartRoutine(Steps(realtime, 0.1f, true));
  Frame();
  // The unscaled wait passes its 0.1 s in the first frame, and NextFrame ends in this one.
  Frame();
  EXPECT_EQ(scaled, std::vector<std::string>{"begin"});
  EXPECT_EQ(realtime.back(), "end");
}

TEST_F(RoutineTest, StoppedRoutinesAndThoseOfDestroyedOrHiddenHostsNeverResume) {
  const RoutineId stopped = host.StartRoutine(Steps(steps, 0.0f));
  host.StopRoutine(stopped);
  Frame();
  EXPECT_EQ(steps, std::vector<std::string>{"begin"});

  GameObject& other = scene.CreateObject("other");
  std::vector<std::string> hidden;
  other.AddComponent<Host>().StartRoutine(Steps(hidden, 0.0f));
  other.SetActive(false);
  host.StartRoutine(Steps(steps, 0.0f));
  scene.Destroy(host.Owner());
  Frame();
  EXPECT_EQ(hidden.size(), 1u);
  // One "begin" from each of the two routines that wrote to steps.
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartAnother) {
  std::vector<std::string> second;
  // The captures live in the lambda object, not in the coroutine, so the lambda needs a name that
  // lasts as long as the routine may run.
  auto selfStopping = [&]() -> Routine {
    co_await NextFrame{};
    host.StartRoutine(Steps(second, 0.0f));
    host.StopAllRoutines();  // also the one just started, and this one
    // Stopping does not cut the running body short: it goes on to its next co_await and is not
    // resumed from there.
    steps.push_back("after stop");
    co_await NextFrame{};
    steps.push_back("never");
  };
  host.StartRoutine(selfStopping());
  Frame();
  Frame();
  EXPECT_EQ(steps, std::vector<std::string>{"after stop"});
  EXPECT_EQ(second, std::vector<std::string>{"begin"});
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool done = false;
  auto waiting = [&]() -> Routine {
    co_await WaitUntil{[&] { return done; }};
    steps.push_back("done");
  };
  host.StartRoutine(waiting());
  Frame();
  EXPECT_TRUE(steps.empty());
  done = true;
  Frame();
  EXPECT_EQ(steps, std::vector<std::string>{"done"});
}
