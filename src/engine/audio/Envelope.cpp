#include "engine/audio/Envelope.h"

#include <cmath>

namespace Tamber::Engine {

namespace {
/// u to the power `curve`, without std::pow for the curves sounds use most.
float Curved(float u, float curve) {
  if (curve == 1.0f) return u;
  if (curve == 2.0f) return u * u;
  if (curve == 3.0f) return u * u * u;
  if (curve == 1.5f) return u * std::sqrt(u);
  return std::pow(u, curve);
}
}  // namespace

float Envelope::At(float seconds) const {
  if (seconds < 0.0f) return 0.0f;
  if (seconds < Attack) return seconds / Attack;
  seconds -= Attack;
  if (seconds < Hold) return 1.0f;
  seconds -= Hold;
  if (seconds >= Decay) return 0.0f;
  return Curved(1.0f - seconds / Decay, Curve);
}

}  // namespace Tamber::Engine
