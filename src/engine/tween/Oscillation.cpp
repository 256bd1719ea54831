/*
 * Computes wobble offsets purely from their arguments, with no state between calls, so the same
 * progress gives the same offset at any frame rate. Both curves fade linearly as progress nears 1.
 */
#include "engine/tween/Oscillation.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace Tamber::Engine {

namespace {
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// 21 bits of the hash mapped to [-1, 1].
float Signed(std::uint64_t bits) { return static_cast<float>(bits & 0x1fffff) / 1048575.5f - 1.0f; }
}  // namespace

float Oscillation::Punch(float progress, int vibrato, float elasticity) {
  if (progress <= 0.0f || progress >= 1.0f) return 0.0f;
  // With vibrato 1 and elasticity 0.5, progress 0.25 gives 1 * 0.75 = 0.75, and progress 0.75
  // gives -1 * 0.5 * 0.25 = -0.125.
  float swing = std::sin(glm::two_pi<float>() * static_cast<float>(std::max(vibrato, 1)) * progress);
  if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
  return swing * (1.0f - progress);
}

Vec3 Oscillation::Shake(std::uint64_t seed, float progress, int vibrato) {
  const int steps = std::max(vibrato, 1);
  // With vibrato 10, progress 0.25 is position 2.5, halfway between stops 2 and 3.
  const float position = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(steps);
  const int step = static_cast<int>(position);
  const float within = position - static_cast<float>(step);
  return glm::mix(ShakeOffset(seed, step, steps), ShakeOffset(seed, step + 1, steps), within);
}

Vec3 Oscillation::ShakeOffset(std::uint64_t seed, int step, int steps) {
  // The first and last stops are the rest value itself; between them the reach fades out.
  if (step <= 0 || step >= steps) return Vec3(0.0f);
  // Hashing the step before mixing in the seed keeps neighbouring steps from giving related
  // offsets.
  const std::uint64_t bits = Mix(seed ^ Mix(static_cast<std::uint64_t>(step)));
  const float reach = 1.0f - static_cast<float>(step) / static_cast<float>(steps);
  // Three separate groups of 21 bits let the axes move independently.
  return reach * Vec3(Signed(bits), Signed(bits >> 21), Signed(bits >> 42));
}

}  // namespace Tamber::Engine
