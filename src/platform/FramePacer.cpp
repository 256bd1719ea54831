#include "platform/FramePacer.h"

#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace Tamber::Platform {

namespace {
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The system's sleep overshoots (by tens of microseconds once the timer's slack is taken in,
// below); the last stretch is waited out awake, without yielding, since a yield may hand the
// core to another thread for a whole time slice.
void SleepUntil(double when) {
  constexpr double Awake = 0.0005;
  const double now = SteadySeconds();
  if (when - now > Awake) std::this_thread::sleep_for(std::chrono::duration<double>(when - now - Awake));
  while (SteadySeconds() < when) {
  }
}

// Sleeps on this thread are no longer stretched by up to 50 microseconds to share a wake-up
// with other timers.
void TakeInTheTimersSlack() {
#if defined(__linux__)
  prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
#endif
}

// A swap that takes this much of a slot waited for the display's refresh.
constexpr double HeldShare = 0.25;
// So many frames without such a wait, and the display no longer counts as holding the pace.
constexpr int FramesToTrustTheDisplay = 30;
}  // namespace

FramePacer::FramePacer(Clock now, WaitUntil waitUntil) : _now(std::move(now)), _waitUntil(std::move(waitUntil)) {}

FramePacer::FramePacer() : FramePacer(SteadySeconds, SleepUntil) { TakeInTheTimersSlack(); }

bool FramePacer::Holds() const {
  return _slot > 0.0 && !(_displayHolds && _framesSinceTheDisplayHeld < FramesToTrustTheDisplay);
}

void FramePacer::WaitForSlot() {
  if (Holds() && _now() < _next) _waitUntil(_next);
}

void FramePacer::Shown(double swapSeconds) {
  const double now = _now();
  _framesSinceTheDisplayHeld = swapSeconds >= _slot * HeldShare ? 0 : _framesSinceTheDisplayHeld + 1;
  // On the grid while frames make their slots; from this frame on once one did not.
  _next = now - _next < _slot ? _next + _slot : now + _slot;
}

}  // namespace Tamber::Platform
