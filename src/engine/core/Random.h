#pragma once
// The engine's one random generator. Seeded from the device at start; tests may seed it.
#include <cstdint>

namespace Tamber::Engine {

class Random {
 public:
  /// Uniform integer in [min, maxExclusive); min itself when the range is empty.
  static int Range(int min, int maxExclusive);
  /// Uniform float in [min, maxInclusive].
  static float Range(float min, float maxInclusive);
  static void Seed(std::uint64_t seed);
};

}  // namespace Tamber::Engine
