#pragma once
// Renders a patch into a sound, offline: done once at start-up, so it may allocate and take
// a few milliseconds, and gives the same samples for the same patch every time.
#include "engine/audio/Sound.h"
#include "engine/audio/SoundPatch.h"

namespace Tamber::Engine {

class Synthesizer {
 public:
  static Sound Render(const SoundPatch& patch);
  /// Seconds from the sound's start to the end of its last layer.
  static float Length(const SoundPatch& patch);
};

}  // namespace Tamber::Engine
