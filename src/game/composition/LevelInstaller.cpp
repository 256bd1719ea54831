/*
 * Registers what runs a level, from creation to finish, together with the floor's wave and the
 * walls' colours. The factories resolve their arguments only when they run, so a service may name
 * another that is bound further down or by another installer. The signal bus is the exception: it
 * is fetched during installation and must already be bound. A request for the level controller
 * pulls in level creation, which in turn pulls in the map generator, the camera controller and the
 * donut spawner. The factories must stay free of cycles, because each one needs its arguments
 * finished first.
 */
#include "engine/context/Context.h"
#include "engine/render/Camera.h"
#include "engine/scene/CoroutineProcessor.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/composition/Installers.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutSignals.h"
#include "game/level/FinishEffectSettings.h"
#include "game/level/FinishEffectSystem.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelCameraController.h"
#include "game/level/LevelColorizeController.h"
#include "game/level/LevelColorizeSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelCreationController.h"
#include "game/level/LevelDiamondsService.h"
#include "game/level/LevelDonutSpawner.h"
#include "game/level/LevelFinishBonusController.h"
#include "game/level/LevelFinishController.h"
#include "game/level/LevelKeysService.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapController.h"
#include "game/map/MapGenerator.h"
#include "game/map/MapSignals.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/WalletSignals.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::MissingSubscriber;
using Engine::SignalBus;

// The level's life: controller, creation, finish, spawn, camera, its diamonds and keys.
// Signals: LevelStateChangedSignal, LevelCreatedSignal, FinishWaveRingSignal.
void InstallLevelFlow(Context& scene) {
  // Fetched at once, not inside a factory, so this relies on InstallProject having bound the bus
  // in the parent context.
  auto& bus = scene.Get<SignalBus>();
  // Bound ahead of the level controller, which takes it as an argument. Moving it would also
  // change the order of the two services' hooks.
  scene
      .Bind<LevelBonusController>([](Context& c) {
        return std::make_unique<LevelBonusController>(c.Get<IStorage>(), c.Get<const BonusMapsCatalog>(),
                                                      c.Get<SignalBus>());
      })
      .Eager();
  scene
      .Bind<LevelController>([](Context& c) {
        return std::make_unique<LevelController>(c.Get<IStorage>(), c.Get<ILevelCreationController>(),
                                                 c.Get<LevelBonusController>(), c.Get<SignalBus>());
      })
      .Eager();
  // The level controller asks for the interface, so the binding has to carry As; without it that
  // request would find nothing. It is not Eager, since creating the level controller already
  // brings it in.
  scene
      .Bind<LevelCreationController>([](Context& c) {
        // Both catalogues are passed, ordinary and bonus maps alike, so both must be bound even
        // for a run that plays only ordinary levels.
        return std::make_unique<LevelCreationController>(c.Get<const MapsCatalog>(), c.Get<const BonusMapsCatalog>(),
                                                         c.Get<MapGenerator>(), c.Get<LevelCameraController>(),
                                                         c.Get<LevelDonutSpawner>(), c.Get<SignalBus>());
      })
      .As<ILevelCreationController>();
  // No other service is handed the finish controller except the bonus one below, so Eager keeps it
  // alive independently of that service.
  scene
      .Bind<LevelFinishController>([](Context& c) {
        return std::make_unique<LevelFinishController>(c.Get<LevelController>(), c.Get<Donut>(), c.Get<MapController>(),
                                                       c.Get<SignalBus>());
      })
      .Eager();
  // Builds on the finish controller and must not be taken by it in return, or the two factories
  // would call each other without end.
  scene
      .Bind<LevelFinishBonusController>([](Context& c) {
        return std::make_unique<LevelFinishBonusController>(c.Get<LevelFinishController>(), c.Get<LevelController>(),
                                                            c.Get<MapController>(), c.Get<SignalBus>());
      })
      .Eager();
  // Shares the map controller and the donut with the finish controller above, so both work on the
  // same grid and the same donut.
  scene.Bind<LevelDonutSpawner>(
      [](Context& c) { return std::make_unique<LevelDonutSpawner>(c.Get<MapController>(), c.Get<Donut>()); });
  // Gets only the camera's transform: it can move or turn the camera but has no access to its
  // other settings.
  scene.Bind<LevelCameraController>(
      [](Context& c) { return std::make_unique<LevelCameraController>(c.Get<Engine::Camera>().GetTransform()); });
  // Sits on top of the wallet that InstallWallets binds, and the keys' service below does the same
  // with the one from InstallKeys. Neither is Eager, so they are made when something asks for
  // them.
  scene.Bind<LevelDiamondsService>(
      [](Context& c) { return std::make_unique<LevelDiamondsService>(c.Get<DiamondsService>(), c.Get<SignalBus>()); });
  scene.Bind<LevelKeysService>(
      [](Context& c) { return std::make_unique<LevelKeysService>(c.Get<KeysService>(), c.Get<SignalBus>()); });
  // Accepted lets a signal be fired while nobody listens. The declarations are made during
  // installation, before any factory runs, so they are in place whichever service is created
  // first.
  bus.DeclareSignal<LevelStateChangedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<LevelCreatedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<FinishWaveRingSignal>(MissingSubscriber::Accepted);
}

// The floor's wave when a level is won.
void InstallFinishEffect(Context& scene, const GameAssets& assets) {
  // GameAssets starts with null pointers and this one is dereferenced unchecked, so the caller
  // must have set it. It is bound through a pointer to const, which is why the factory asks for
  // the const type.
  scene.BindInstance(*assets.FinishEffect);
  scene
      .Bind<FinishEffectSystem>([](Context& c) {
        return std::make_unique<FinishEffectSystem>(c.Get<MapController>(), c.Get<const FinishEffectSettings>(),
                                                    c.Get<Engine::CoroutineProcessor>(), c.Get<Donut>(),
                                                    c.Get<Engine::Tweens>(), c.Get<SignalBus>());
      })
      .Eager();
}

// The walls' colour of each level.
void InstallLevelColors(Context& scene, const GameAssets& assets) {
  // Must be set by the caller too, and is likewise requested as const.
  scene.BindInstance(*assets.LevelColorize);
  scene
      .Bind<LevelColorizeController>([](Context& c) {
        return std::make_unique<LevelColorizeController>(c.Get<LevelController>(), c.Get<const LevelColorizeSettings>(),
                                                         c.Get<SignalBus>());
      })
      .Eager();
}

}  // namespace Tamber::Zemrold
