/*
 * Puts the donut's play into the scene context: input, pick-ups and skin each get a system, and
 * movement gets the service the input system drives. All five talk over one signal bus. The view
 * comes from the caller, while the Donut itself must be bound before the context composes.
 */
#include "engine/context/Context.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/composition/Installers.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutMoveService.h"
#include "game/donut/DonutProcessInputSystem.h"
#include "game/donut/DonutSetSkinSystem.h"
#include "game/donut/DonutSignals.h"
#include "game/donut/DonutView.h"
#include "game/level/DonutCollectDiamondSystem.h"
#include "game/level/DonutCollectKeySystem.h"
#include "game/level/LevelDiamondsService.h"
#include "game/level/LevelKeysService.h"
#include "game/map/MapController.h"
#include "game/progression/SkinsService.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::SignalBus;

// The bus is fetched at once to declare signals, so it must already be resolvable here.
void InstallDonut(Context& scene, DonutView& view) {
  scene.BindInstance(view);
  scene
      .Bind<DonutProcessInputSystem>([](Context& c) {
        // DonutMoveService is bound further down; this works because factories run at composition,
        // when all bindings are in.
        return std::make_unique<DonutProcessInputSystem>(c.Get<DonutMoveService>(), c.Get<SignalBus>());
      })
      .Eager();
  scene
      .Bind<DonutCollectDiamondSystem>([](Context& c) {
        return std::make_unique<DonutCollectDiamondSystem>(c.Get<LevelDiamondsService>(), c.Get<SignalBus>());
      })
      .Eager();
  scene
      .Bind<DonutCollectKeySystem>([](Context& c) {
        return std::make_unique<DonutCollectKeySystem>(c.Get<LevelKeysService>(), c.Get<SignalBus>());
      })
      .Eager();
  scene
      .Bind<DonutSetSkinSystem>([](Context& c) {
        return std::make_unique<DonutSetSkinSystem>(c.Get<DonutView>(), c.Get<SkinsService>(), c.Get<SignalBus>());
      })
      .Eager();
  scene
      .Bind<DonutMoveService>([](Context& c) {
        // The service is built without the donut and the map, which it gets through Inject. Both
        // halves of the link are set before it is returned, so no other service receives it half
        // joined.
        auto service =
            std::make_unique<DonutMoveService>(c.Get<SignalBus>(), c.Get<DonutView>(), c.Get<Engine::Tweens>());
        // The donut and its movement know each other: the one cycle, closed here.
        Donut& donut = c.Get<Donut>();
        service->Inject(c.Get<MapController>(), donut);
        donut.Inject(*service);
        return service;
      })
      .Eager();
  // The one signal that must always be heard: the collect systems listen to every contact.
  scene.Get<SignalBus>().DeclareSignal<DonutCollisionSignal>();
  // Accepted means that firing with no listener is no error.
  scene.Get<SignalBus>().DeclareSignal<DonutMoveStartedSignal>(Engine::MissingSubscriber::Accepted);
  scene.Get<SignalBus>().DeclareSignal<DonutKeyCollectedSignal>(Engine::MissingSubscriber::Accepted);
}

}  // namespace Tamber::Zemrold
