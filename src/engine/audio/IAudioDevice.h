#pragma once
// The machine's sound output, seen from the engine: it pulls buffers from an attached mixer
// on its own thread. The program opens the real one; tests and headless runs use
// NullAudioDevice, which never opens anything.
namespace Tamber::Engine {

class Mixer;

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  /// Starts pulling from `mixer`; null stops. Returns once the device no longer uses the
  /// previous mixer, so that one may then be destroyed.
  virtual void Attach(Mixer* mixer) = 0;
  /// A paused device pulls nothing (and on a phone spends no battery on sound).
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace Tamber::Engine
