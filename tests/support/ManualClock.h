/*
 * Keeps a wall time and a steady time as plain values, which Advance moves together and SetNow
 * separates.
 */
#pragma once
// Clocks that move only when a test says so.
#include "engine/core/IClock.h"

namespace Tamber::Testing {

class ManualClock : public Engine::IClock {
 public:
  std::chrono::system_clock::time_point Now() const override { return _wall; }
  std::chrono::steady_clock::time_point SteadyNow() const override { return _steady; }
  void Advance(std::chrono::steady_clock::duration step) {
    _steady += step;
    // The cast is needed where the system clock ticks more coarsely than the steady one.
    _wall += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
  }
  // Leaves steady time alone, as when a user resets the system clock.
  void SetNow(std::chrono::system_clock::time_point wall) { _wall = wall; }

 private:
  std::chrono::system_clock::time_point _wall{std::chrono::seconds(1'750'000'000)};
  std::chrono::steady_clock::time_point _steady{};
};

}  // namespace Tamber::Testing
