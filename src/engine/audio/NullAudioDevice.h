#pragma once
// A device with no sound card behind it: nothing pulls unless a test calls Pull, which then
// mixes one buffer on the caller's thread as the real callback would.
#include <span>

#include "engine/audio/IAudioDevice.h"

namespace Tamber::Engine {

class NullAudioDevice : public IAudioDevice {
 public:
  void Attach(Mixer* mixer) override { _mixer = mixer; }
  void SetPaused(bool paused) override { _paused = paused; }

  Mixer* Attached() const { return _mixer; }
  bool Paused() const { return _paused; }
  /// Fills `out` from the attached mixer; silence when none is attached or the device is paused.
  void Pull(std::span<float> out);

 private:
  Mixer* _mixer = nullptr;
  bool _paused = false;
};

}  // namespace Tamber::Engine
