#pragma once
// Counters that stop at the ends of their range instead of wrapping: a save edited to hold
// the largest number stays there after one more win, never turning negative.
#include <cstdint>
#include <limits>

namespace Tamber::Engine {

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

inline std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
  std::int32_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

}  // namespace Tamber::Engine
