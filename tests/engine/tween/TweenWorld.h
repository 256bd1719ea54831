#pragma once
// A headless stage for tween tests: a scene with one object, the manager, and frames of a
// fixed step driven through Time the way the frame loop drives them.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace Tamber::Engine::Testing {

constexpr float FrameStep = 1.0f / 60.0f;

class TweenWorld : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    tweens.KillAll();
    Time::Reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Time::BeginFrame(FrameStep);
      tweens.Update();
      scene.FreeDestroyed();
    }
  }
  /// Frames until the tween ends; gives up (and fails) after `limit`.
  int RunToEnd(const Tween& tween, int limit = 10000) {
    int frames = 0;
    while (tween.IsActive() && frames < limit) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(tween.IsActive()) << "still running after " << limit << " frames";
    return frames;
  }

  Scene scene;
  Tweens tweens;
  GameObject& object = scene.CreateObject("donut");
  Transform& transform = object.GetTransform();
};

}  // namespace Tamber::Engine::Testing
