#pragma once
// Mixes the sounds being played into the device's buffers. The frame asks for sounds, the
// volume, mute and pause; the audio callback calls Mix. The two sides share only a lock-free
// ring of play requests and a few atomics, so the frame never waits for the callback and
// the callback never allocates or waits for the frame. A fixed set of voices plays at once;
// a new sound with none free takes over the voice that has played longest.
#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "engine/audio/HandOverQueue.h"
#include "engine/audio/Sound.h"

namespace Tamber::Engine {

class Mixer {
 public:
  static constexpr int VoiceCount = 16;
  /// A change of volume or mute glides over this many samples (1.3 ms) instead of clicking.
  static constexpr int RampFrames = 64;
  static constexpr float DefaultVolume = 0.8f;

  // Frame side.
  /// Queues `sound` to start in the next buffer, at `gain`. The sound must outlive the mixer
  /// (or the device's use of it). False when too many requests wait (the sound is dropped).
  bool Play(const Sound& sound, float gain = 1.0f);
  /// Silences every voice at the start of the next buffer.
  void StopAll();
  /// 0 to 1 (held within; NaN as 0); applied from the next buffer on.
  void SetVolume(float volume);
  float Volume() const { return _volume.load(std::memory_order_relaxed); }
  void SetMuted(bool muted) { _muted.store(muted, std::memory_order_relaxed); }
  bool Muted() const { return _muted.load(std::memory_order_relaxed); }
  /// While paused, Mix writes silence and the voices keep their place.
  void SetPaused(bool paused) { _paused.store(paused, std::memory_order_relaxed); }
  bool Paused() const { return _paused.load(std::memory_order_relaxed); }

  // Audio side.
  /// Fills `out` (mono, SampleRate) with the playing voices, summed and held within [-1, 1].
  void Mix(std::span<float> out);
  /// Voices sounding after the last Mix; read on the audio side (or once it has stopped).
  int ActiveVoices() const;
  /// Sounds started since the mixer was made, counted on the audio side.
  std::uint64_t Started() const { return _started.load(std::memory_order_relaxed); }

 private:
  struct Request {
    const std::int16_t* Samples = nullptr;
    std::uint32_t Frames = 0;
    float Gain = 0.0f;
    std::uint32_t Stops = 0;  ///< StopAll calls before this request: later stops drop it
  };
  struct Voice {
    const std::int16_t* Samples = nullptr;  ///< null: free
    std::uint32_t Frames = 0;
    std::uint32_t Position = 0;
    float Gain = 0.0f;
  };

  void TakeRequests();
  void Start(const Request& request);
  void AddVoice(Voice& voice, std::span<float> out);
  void ApplyMasterGain(std::span<float> out);

  HandOverQueue<Request, 64> _requests;
  std::atomic<float> _volume{DefaultVolume};
  std::atomic<bool> _muted{false};
  std::atomic<bool> _paused{false};
  std::atomic<std::uint64_t> _started{0};
  std::atomic<std::uint32_t> _stops{0};
  // Audio side only.
  std::array<Voice, VoiceCount> _voices{};
  float _appliedGain = -1.0f;  // below zero until the first buffer
  std::uint32_t _stopsSeen = 0;
};

}  // namespace Tamber::Engine
