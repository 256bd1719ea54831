#pragma once
// The machine's sound output through SDL2: opens the default device for mono float samples
// at the mixer's rate (SDL converts to whatever the hardware wants) and runs the attached
// mixer in SDL's audio callback. Opening waits for the sound system (a tenth of a second on
// some machines), so the program opens it on a thread of its own beside the first frames;
// until it is open the device only remembers the mixer. Without a sound card it stays closed
// and plays nothing.
#include <cstdint>
#include <future>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace Tamber::Platform {

class SdlAudioDevice : public Engine::IAudioDevice {
 public:
  /// About 10 ms per buffer at 48 kHz: short enough that a tip is heard with its frame.
  static constexpr int BufferFrames = 512;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Opens the device and starts pulling from the attached mixer; once only. Says on the log
  /// when the machine has no sound.
  void Open();
  /// Starts opening the device on a thread of its own; once only. Poll takes it up.
  void OpenBeside();
  /// Once an opening begun beside is done, starts pulling from the mixer (or says on the log
  /// that there is no sound). Costs nothing while the opening goes on; call it every frame.
  void Poll();
  void Attach(Engine::Mixer* mixer) override;
  void SetPaused(bool paused) override;
  bool IsOpen() const { return _device != 0; }

 private:
  /// The opened device, or 0 and why not.
  struct Opening {
    std::uint32_t Device = 0;
    std::string Failure;
  };
  Opening OpenDevice();
  void TakeUp(Opening opening);
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void Resume() const;

  std::future<Opening> _opening;
  std::uint32_t _device = 0;
  Engine::Mixer* _mixer = nullptr;  // written only while the device is locked
  bool _paused = false;
  bool _opened = false;
};

}  // namespace Tamber::Platform
