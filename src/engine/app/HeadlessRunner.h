#pragma once
// Drives a frame loop with a fixed step and no window, so that tests and tools repeat
// exactly.
#include <functional>

namespace Tamber::Engine {

class FrameLoop;

class HeadlessRunner {
 public:
  static constexpr float DefaultStep = 1.0f / 60.0f;

  explicit HeadlessRunner(FrameLoop& loop, float step = DefaultStep) : _loop(loop), _step(step) {}

  void RunFrames(int frames);
  /// Steps until the condition holds (checked after each frame) or the budget runs out;
  /// returns the frames used, or -1 when the condition never held.
  int RunUntil(const std::function<bool()>& condition, int maxFrames);
  float Step() const { return _step; }

 private:
  FrameLoop& _loop;
  float _step;
};

}  // namespace Tamber::Engine
