#pragma once
// Sound in the browser: Web Audio at 48 kHz, fed by the engine's mixer from a script
// processor that runs on the page's thread between frames (there is no other). Browsers keep
// a page silent until the player touches it: the first touch, click or key resumes the sound.
// A hidden page's sound is suspended and comes back when it is shown.
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace Tamber::Platform {

class WebAudioDevice : public Engine::IAudioDevice {
 public:
  static constexpr int SampleRate = 48000;
  static constexpr int BufferFrames = 2048;  // about 43 ms: the page's thread also draws

  WebAudioDevice();
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  void Attach(Engine::Mixer* mixer) override { _mixer = mixer; }
  void SetPaused(bool paused) override { _paused = paused; }
  void SetPageHidden(bool hidden);
  /// Fills the buffer the page plays next.
  void Fill();

 private:
  Engine::Mixer* _mixer = nullptr;
  bool _paused = false;
  std::vector<float> _buffer;
};

}  // namespace Tamber::Platform
