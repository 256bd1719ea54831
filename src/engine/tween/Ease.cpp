#include "engine/tween/Ease.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Tamber::Engine {

namespace {
// How far OutBack swings past the end: about a tenth of the distance.
constexpr float Overshoot = 1.70158f;
}  // namespace

float Evaluate(Ease ease, float t) {
  // Pinning the ends keeps float error in cos/sin from leaving a tween a hair off its target.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InSine:
      return 1.0f - std::cos(t * glm::half_pi<float>());
    case Ease::OutSine:
      return std::sin(t * glm::half_pi<float>());
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (Overshoot + 1.0f) * u * u * u + Overshoot * u * u;
    }
  }
  return t;
}

}  // namespace Tamber::Engine
