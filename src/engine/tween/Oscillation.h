#pragma once
// The offset curves behind punches and shakes: both start and end at exactly zero, so the
// value they wobble returns precisely to where it began.
#include <cstdint>

#include "engine/core/Math.h"

namespace Tamber::Engine {

class Oscillation {
 public:
  /// A decaying swing toward +1 and back, `vibrato` times over progress 0…1. `elasticity`
  /// (0…1) is how far each swing goes past the rest value on the way back.
  static float Punch(float progress, int vibrato, float elasticity);
  /// A decaying jitter in [-1, 1] per axis that jumps to a new random offset `vibrato`
  /// times, gliding between them. The offsets come from `seed`, so a shake is
  /// frame-rate independent and needs no storage.
  static Vec3 Shake(std::uint64_t seed, float progress, int vibrato);

 private:
  static Vec3 ShakeOffset(std::uint64_t seed, int step, int steps);
};

}  // namespace Tamber::Engine
