#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <span>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

namespace Tamber::Platform {

void SdlAudioDevice::Open() {
  OpenBeside();
  if (_opening.valid()) TakeUp(_opening.get());
}

void SdlAudioDevice::OpenBeside() {
  if (_opened) return;
  _opened = true;
  // Nothing else of SDL's audio is touched until the opening is taken up: the callback starts
  // only once the device is resumed, on this thread.
  _opening = std::async(std::launch::async, [this] { return OpenDevice(); });
}

void SdlAudioDevice::Poll() {
  if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    TakeUp(_opening.get());
}

SdlAudioDevice::Opening SdlAudioDevice::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {0, SDL_GetError()};
  SDL_AudioSpec wanted{};
  wanted.freq = Engine::SampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = BufferFrames;
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts our format to the hardware's itself. A device opens paused.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device != 0) return {device, {}};
  Opening failed{0, SDL_GetError()};
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return failed;
}

// The log is written on the frame's thread only.
void SdlAudioDevice::TakeUp(Opening opening) {
  if (opening.Device == 0) {
    Engine::Log::Info("No sound: " + opening.Failure);
    return;
  }
  _device = opening.Device;
  Resume();
}

void SdlAudioDevice::Resume() const { SDL_PauseAudioDevice(_device, _paused || !_mixer ? 1 : 0); }

SdlAudioDevice::~SdlAudioDevice() {
  if (_opening.valid()) _device = _opening.get().Device;
  if (_device == 0) return;
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Attach(Engine::Mixer* mixer) {
  if (_device == 0) {
    _mixer = mixer;
    return;
  }
  // The one lock of the sound path, taken only here (at start and at the end): it waits for
  // a running callback to finish so the previous mixer can go.
  SDL_LockAudioDevice(_device);
  _mixer = mixer;
  SDL_UnlockAudioDevice(_device);
  Resume();
}

void SdlAudioDevice::SetPaused(bool paused) {
  _paused = paused;
  if (_device != 0) Resume();
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  if (device->_mixer) {
    device->_mixer->Mix(out);
    return;
  }
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

}  // namespace Tamber::Platform
