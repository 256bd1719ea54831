/*
 * Converts between float samples and the 16-bit steps a sound stores.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace Tamber::Engine {

Sound Sound::Of(std::span<const float> values) {
  Sound sound;
  sound.Samples.reserve(values.size());
  for (const float value : values) {
    // NaN is tested first because clamp would pass it on to lround; 1.0 becomes 32768 steps and is
    // held at 32767.
    const float steps = std::isnan(value) ? 0.0f : std::clamp(value / Step, -32768.0f, 32767.0f);
    sound.Samples.push_back(static_cast<std::int16_t>(std::lround(steps)));
  }
  return sound;
}

std::vector<float> Sound::Values() const {
  std::vector<float> values(Samples.size());
  for (std::size_t i = 0; i < Samples.size(); ++i) values[i] = At(i);
  return values;
}

}  // namespace Tamber::Engine
