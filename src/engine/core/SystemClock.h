/*
 * Answers both clock queries straight from the standard library and holds no state, so separate
 * instances read the same clocks.
 */
#pragma once
// The real clocks.
#include "engine/core/IClock.h"

namespace Tamber::Engine {

class SystemClock : public IClock {
 public:
  std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
  std::chrono::steady_clock::time_point SteadyNow() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace Tamber::Engine
