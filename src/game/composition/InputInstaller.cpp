#include "engine/context/Context.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/Installers.h"
#include "game/composition/Signals.h"

namespace Tamber::Zemrold {

void InstallInput(Engine::Context& app) {
  auto& bus = app.Get<Engine::SignalBus>();
  bus.DeclareSignal<TouchSignal>(Engine::MissingSubscriber::Accepted);
  bus.DeclareSignal<SwipeSignal>(Engine::MissingSubscriber::Accepted);
}

}  // namespace Tamber::Zemrold
