/*
 * Fills a buffer on demand; pausing skips Mix entirely, so voices and queued requests wait.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/Mixer.h"

namespace Tamber::Engine {

void NullAudioDevice::Pull(std::span<float> out) {
  if (_mixer && !_paused) {
    _mixer->Mix(out);
    return;
  }
  std::fill(out.begin(), out.end(), 0.0f);
}

}  // namespace Tamber::Engine
