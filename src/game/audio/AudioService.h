#pragma once
// The game's sound: renders every effect on a thread of its own once the first frame is
// shown (so the window does not wait for them; a sound asked for before they are ready is
// skipped), mixes them on the machine's device, applies the player's setting (on or off,
// volume, kept in the preferences) and falls silent while the window has lost focus or the
// app is in the background. What the settings panel calls: SoundOn / SetSoundOn, Volume /
// SetVolume. Each change is heard at once; on or off is saved at once, a volume once it has
// held for half a second (a dragged slider does not rewrite the file every frame), and
// when the app goes to the background or ends.
#include <atomic>
#include <future>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/context/Hooks.h"
#include "engine/render/IRenderer.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundSettings.h"

namespace Tamber::Engine {
class IAudioDevice;
class Input;
class Preferences;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class AudioService : public Engine::IInitializable,
                     public Engine::ITickable,
                     public Engine::ISuspendable,
                     public Engine::IDisposable {
 public:
  AudioService(Engine::IAudioDevice& device, Engine::Preferences& preferences, const Engine::Input& input);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// Reads the setting (after the preferences are read) and starts the device.
  void Initialize() override;
  /// Pauses or resumes with the window's focus and the app's place in front; from the second
  /// frame on, renders the sounds.
  void Tick() override;
  /// Going to the background: silent at once, before any further frame, the volume saved.
  void Suspend() override;
  /// Stops the device using the mixer and any rendering still going; nothing is heard
  /// afterwards.
  void Dispose() override;

  /// Starts an effect; dropped while paused, so nothing piles up to burst out on return.
  void Play(SoundEffect effect, int variant = 0);

  /// A volume changed this many frames ago and not since is saved.
  static constexpr int SaveVolumeAfterFrames = 30;

  bool SoundOn() const { return _on; }
  void SetSoundOn(bool on);
  /// 0 to 1, in steps of a percent.
  float Volume() const { return _volume; }
  /// Held within 0 to 1 and taken to the nearest percent.
  void SetVolume(float volume);

  bool Paused() const { return _paused; }
  /// Every sound, rendering them or waiting for them if need be (tests and tools).
  const SoundBank& Bank();
  Engine::Mixer& Mixer() { return _mixer; }

 private:
  void SetPaused(bool paused);
  void SaveVolume();
  void StartRendering();
  /// The sounds once they are rendered; null until then. Never waits.
  const SoundBank* ReadyBank();

  Engine::IAudioDevice& _device;
  SoundSettings _settings;
  const Engine::Input& _input;
  std::atomic<bool> _stopRendering{false};  // before the rendering, which reads it to its end
  std::future<std::shared_ptr<const SoundBank>> _rendering;
  std::shared_ptr<const SoundBank> _bank;
  Engine::Mixer _mixer;
  bool _on = true;
  float _volume = 0.0f;
  int _volumeUnsavedFrames = -1;  ///< frames since an unsaved volume change; -1 when saved
  bool _paused = false;
  bool _attached = false;
  static constexpr int RenderFromFrame = Engine::WholePictureFrames + 1;  // counted from 1
  int _frames = 0;
};

}  // namespace Tamber::Zemrold
