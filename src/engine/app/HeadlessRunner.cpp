/*
 * Steps the loop by the same length each time; a frame budget of 0 makes RunUntil return -1
 * without testing the condition.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/app/FrameLoop.h"

namespace Tamber::Engine {

void HeadlessRunner::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) _loop.Step(_step);
}

int HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    _loop.Step(_step);
    if (condition()) return frame;
  }
  return -1;
}

}  // namespace Tamber::Engine
