#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace Tamber::Engine {

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  // uniform_real_distribution is half-open; widen by one ulp so the top value can occur.
  const float top = std::nextafter(maxInclusive, maxInclusive + 1.0f);
  const float value = std::uniform_real_distribution<float>(min, top)(Generator());
  return value > maxInclusive ? maxInclusive : value;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace Tamber::Engine
