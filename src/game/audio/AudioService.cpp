#include "game/audio/AudioService.h"

#include "engine/app/Input.h"
#include "engine/audio/IAudioDevice.h"

namespace Tamber::Zemrold {

AudioService::AudioService(Engine::IAudioDevice& device, Engine::Preferences& preferences, const Engine::Input& input)
    : _device(device), _settings(preferences), _input(input) {}

AudioService::~AudioService() { Dispose(); }

void AudioService::Initialize() {
  _mixer.SetMuted(!_settings.IsOn());
  _mixer.SetVolume(_settings.Volume());
  _device.Attach(&_mixer);
  _attached = true;
}

void AudioService::Tick() { SetPaused(!_input.HasFocus() || _input.InBackground()); }

void AudioService::Suspend() { SetPaused(true); }

void AudioService::Dispose() {
  if (!_attached) return;
  _attached = false;
  _device.Attach(nullptr);
}

void AudioService::Play(SoundEffect effect, int variant) {
  if (_paused || !_attached) return;
  _mixer.Play(_bank.Get(effect, variant));
}

void AudioService::SetSoundOn(bool on) {
  _settings.SetOn(on);
  _mixer.SetMuted(!on);
}

void AudioService::SetVolume(float volume) {
  _settings.SetVolume(volume);
  _mixer.SetVolume(_settings.Volume());
}

void AudioService::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _mixer.SetPaused(paused);
  _device.SetPaused(paused);
}

}  // namespace Tamber::Zemrold
