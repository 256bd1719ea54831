#pragma once
// The machine's clocks, behind an interface so that tests can set the time: the wall clock for
// what a player sees (reminder times, event stamps) and a steady clock for waiting (retries,
// time limits), which never jumps when the wall clock is set.
#include <chrono>

namespace Tamber::Engine {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
  virtual std::chrono::steady_clock::time_point SteadyNow() const = 0;
};

}  // namespace Tamber::Engine
