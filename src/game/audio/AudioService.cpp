#include "game/audio/AudioService.h"

#include <chrono>
#include <system_error>

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Threads.h"
#include "engine/input/Input.h"

namespace Tamber::Zemrold {

namespace {
std::future<std::shared_ptr<const SoundBank>> RenderSounds(const std::atomic<bool>& stop) {
  auto render = [&stop] { return SoundBank::Shared(stop); };
  if (!Engine::BackgroundThreads) return std::async(std::launch::deferred, render);
  try {
    return std::async(std::launch::async, render);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, render);  // no thread to be had: rendered when first needed
  }
}
}  // namespace

AudioService::AudioService(Engine::IAudioDevice& device, Engine::Preferences& preferences, const Engine::Input& input)
    : _device(device), _settings(preferences), _input(input) {}

// The device lets go of the mixer before the sounds its voices read go.
AudioService::~AudioService() { Dispose(); }

void AudioService::StartRendering() {
  if (_bank || _rendering.valid()) return;
  _rendering = RenderSounds(_stopRendering);
}

const SoundBank& AudioService::Bank() {
  if (_bank) return *_bank;
  StartRendering();
  _bank = _rendering.get();
  return *_bank;
}

const SoundBank* AudioService::ReadyBank() {
  if (_bank) return _bank.get();
  if (!_rendering.valid()) return nullptr;
  const auto status = _rendering.wait_for(std::chrono::seconds(0));
  if (status == std::future_status::timeout) return nullptr;
  return &Bank();
}

void AudioService::Initialize() {
  _on = _settings.IsOn();
  _volume = _settings.Volume();
  _mixer.SetMuted(!_on);
  _mixer.SetVolume(_volume);
  _device.Attach(&_mixer);
  _attached = true;
}

void AudioService::Tick() {
  // The whole picture (the first two frames) is shown before the sounds are made, which would
  // share the machine with it: nothing in those frames can ask for one.
  if (++_frames == RenderFromFrame) StartRendering();
  // Without threads the sounds are made here, on the frame after the whole picture.
  if (_frames == RenderFromFrame && !Engine::BackgroundThreads) Bank();
  SetPaused(!_input.HasFocus() || _input.InBackground());
  if (_volumeUnsavedFrames >= 0 && ++_volumeUnsavedFrames >= SaveVolumeAfterFrames) SaveVolume();
}

void AudioService::Suspend() {
  SetPaused(true);
  SaveVolume();
}

void AudioService::Dispose() {
  // A game that ends at once does not wait for sounds it will never play.
  _stopRendering.store(true, std::memory_order_relaxed);
  SaveVolume();
  if (!_attached) return;
  _attached = false;
  _device.Attach(nullptr);
}

void AudioService::Play(SoundEffect effect, int variant) {
  if (_paused || !_attached) return;
  if (const SoundBank* bank = ReadyBank()) _mixer.Play(bank->Get(effect, variant));
}

void AudioService::SetSoundOn(bool on) {
  _on = on;
  _mixer.SetMuted(!on);
  _settings.SetOn(on);
}

void AudioService::SetVolume(float volume) {
  _volume = SoundSettings::Percent(volume) / 100.0f;
  _mixer.SetVolume(_volume);
  _volumeUnsavedFrames = 0;
}

void AudioService::SaveVolume() {
  if (_volumeUnsavedFrames < 0) return;
  _volumeUnsavedFrames = -1;
  _settings.SetVolume(_volume);
}

void AudioService::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _mixer.SetPaused(paused);
  _device.SetPaused(paused);
}

}  // namespace Tamber::Zemrold
