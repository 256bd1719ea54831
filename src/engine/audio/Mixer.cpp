#include "engine/audio/Mixer.h"

#include <algorithm>

namespace Tamber::Engine {

bool Mixer::Play(const Sound& sound, float gain) {
  if (sound.Samples.empty()) return true;  // nothing to hear
  return _requests.Push({sound.Samples.data(), static_cast<std::uint32_t>(sound.Samples.size()),
                         gain > 0.0f ? gain : 0.0f,  // NaN too
                         _stops.load(std::memory_order_relaxed)});
}

// A counter rather than a request: a stop must never be refused by a full ring.
void Mixer::StopAll() { _stops.fetch_add(1, std::memory_order_release); }

void Mixer::SetVolume(float volume) {
  // A NaN would pass the clamp and silence nothing: it would fill the buffers with noise.
  _volume.store(volume > 0.0f ? std::min(volume, 1.0f) : 0.0f, std::memory_order_relaxed);
}

void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (Paused()) return;
  TakeRequests();
  for (Voice& voice : _voices)
    if (voice.Samples) AddVoice(voice, out);
  ApplyMasterGain(out);
}

void Mixer::TakeRequests() {
  const std::uint32_t stops = _stops.load(std::memory_order_acquire);
  if (stops != _stopsSeen) {
    for (Voice& voice : _voices) voice = {};
    _stopsSeen = stops;
  }
  Request request;
  // Requests made before the last stop stay silent; one made after a stop this buffer has
  // not seen yet plays (and that stop ends it in the next buffer).
  while (_requests.Pop(request))
    if (static_cast<std::int32_t>(request.Stops - stops) >= 0) Start(request);
}

void Mixer::Start(const Request& request) {
  Voice* chosen = &_voices[0];
  for (Voice& voice : _voices) {
    if (!voice.Samples) {
      chosen = &voice;
      break;
    }
    if (voice.Position > chosen->Position) chosen = &voice;
  }
  *chosen = {request.Samples, request.Frames, 0, request.Gain};
  _started.fetch_add(1, std::memory_order_relaxed);
}

void Mixer::AddVoice(Voice& voice, std::span<float> out) {
  const std::uint32_t count =
      std::min<std::uint32_t>(voice.Frames - voice.Position, static_cast<std::uint32_t>(out.size()));
  const std::int16_t* from = voice.Samples + voice.Position;
  for (std::uint32_t i = 0; i < count; ++i) out[i] += static_cast<float>(from[i]) * Sound::Step * voice.Gain;
  voice.Position += count;
  if (voice.Position >= voice.Frames) voice = {};
}

void Mixer::ApplyMasterGain(std::span<float> out) {
  const float target = Muted() ? 0.0f : Volume();
  if (_appliedGain < 0.0f) _appliedGain = target;  // the first buffer starts where it is
  const float from = _appliedGain;
  const std::size_t ramp = from == target ? 0 : std::min<std::size_t>(RampFrames, out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float gain =
        i < ramp ? from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(ramp) : target;
    out[i] = std::clamp(out[i] * gain, -1.0f, 1.0f);
  }
  _appliedGain = target;
}

int Mixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Samples; }));
}

}  // namespace Tamber::Engine
