#pragma once
// Holds frames to the target rate when the display does not (no vsync, or a swap that
// returns at once): each frame is shown at its own slot on a steady grid, so the time from
// one frame on the screen to the next no longer carries how long each one took to draw.
// A frame that misses its slot is shown at once and the grid starts again from it.
#include <functional>

namespace Tamber::Platform {

class FramePacer {
 public:
  /// Seconds on a steady clock, and a wait until such a time.
  using Clock = std::function<double()>;
  using WaitUntil = std::function<void(double)>;

  FramePacer(Clock now, WaitUntil waitUntil);
  /// Uses the system's steady clock and sleeps to within a few microseconds of the slot.
  FramePacer();

  /// Frames a second from the next frame on; 0 shows every frame as soon as it is drawn.
  void SetRate(int framesPerSecond) { _slot = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0; }
  /// Whether the display's own wait holds the pace (vsync that really waits).
  void SetDisplayHolds(bool holds) { _displayHolds = holds; }
  /// Whether the pacer, not the display, holds the next frame back.
  bool Holds() const;
  /// Waits until the next frame's slot; call right before the frame is shown.
  void WaitForSlot();
  /// The frame was just shown; `swapSeconds` is how long showing it took (a display that
  /// waits for its refresh takes a good part of a slot).
  void Shown(double swapSeconds);

  /// The time, on the pacer's clock, the next frame is due.
  double NextSlot() const { return _next; }

 private:
  Clock _now;
  WaitUntil _waitUntil;
  double _slot = 0.0;
  double _next = 0.0;
  bool _displayHolds = false;
  int _framesSinceTheDisplayHeld = 0;
};

}  // namespace Tamber::Platform
