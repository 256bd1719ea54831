/*
 * Binds the application-wide audio service over a device the caller owns, then the scene's sound
 * system on top of that service. InstallAudio belongs on the context the scene resolves through,
 * as the scene's factory asks for the AudioService bound there.
 */
#include "engine/audio/IAudioDevice.h"
#include "engine/context/Context.h"
#include "engine/input/Input.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "game/audio/AudioService.h"
#include "game/audio/GameSoundSystem.h"
#include "game/composition/Installers.h"

namespace Tamber::Zemrold {

void InstallAudio(Engine::Context& app, Engine::IAudioDevice& device) {
  // Bound as an instance, so the service's factory below can ask the context for it.
  app.BindInstance(device);
  app.Bind<AudioService>([](Engine::Context& c) {
       return std::make_unique<AudioService>(c.Get<Engine::IAudioDevice>(), c.Get<Engine::Preferences>(),
                                             c.Get<Engine::Input>());
     })
      .Eager();
}

void InstallSounds(Engine::Context& scene) {
  scene
      .Bind<GameSoundSystem>([](Engine::Context& c) {
        return std::make_unique<GameSoundSystem>(c.Get<AudioService>(), c.Get<Engine::SignalBus>());
      })
      .Eager();
}

}  // namespace Tamber::Zemrold
