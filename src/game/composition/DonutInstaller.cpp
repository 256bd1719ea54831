#include "engine/context/Context.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/Installers.h"
#include "game/composition/Signals.h"

namespace Tamber::Zemrold {

void InstallDonut(Engine::Context& scene) {
  // The one signal that must always be heard: the collect systems listen to every contact.
  scene.Get<Engine::SignalBus>().DeclareSignal<DonutCollisionSignal>();
}

}  // namespace Tamber::Zemrold
