/*
 * Binds touch and swipe reading into the application context. Both readers take the engine's input
 * and report over the shared signal bus, and the touch reader also gets a checker built on the
 * event system.
 */
#include "engine/context/Context.h"
#include "engine/input/Input.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "game/composition/Installers.h"
#include "game/input/BaseTouchInput.h"
#include "game/input/InputSignals.h"
#include "game/input/InputUiClicksChecker.h"
#include "game/input/SwipeTouchInput.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::SignalBus;

namespace {
void InstallBaseInput(Context& app) {
  app.Bind<InputUiClicksChecker>(
         [](Context& c) { return std::make_unique<InputUiClicksChecker>(c.Get<Engine::EventSystem>()); })
      .Eager();
  app.Bind<BaseTouchInput>([](Context& c) {
       return std::make_unique<BaseTouchInput>(c.Get<Engine::Input>(), c.Get<SignalBus>(),
                                               c.Get<InputUiClicksChecker>());
     })
      .Eager();
  // The bus is fetched right away, not in a factory, so it must be resolvable before InstallInput
  // is called. Accepted lets touches fire while nobody listens.
  app.Get<SignalBus>().DeclareSignal<TouchSignal>(Engine::MissingSubscriber::Accepted);
}

void InstallSwipeInput(Context& app) {
  app.Bind<SwipeTouchInput>(
         [](Context& c) { return std::make_unique<SwipeTouchInput>(c.Get<Engine::Input>(), c.Get<SignalBus>()); })
      .Eager();
  // A swipe with no listener is likewise no error.
  app.Get<SignalBus>().DeclareSignal<SwipeSignal>(Engine::MissingSubscriber::Accepted);
}
}  // namespace

void InstallInput(Context& app) {
  InstallBaseInput(app);
  InstallSwipeInput(app);
}

}  // namespace Tamber::Zemrold
