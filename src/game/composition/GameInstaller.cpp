#include "engine/context/Context.h"
#include "engine/render/Camera.h"
#include "engine/scene/CoroutineProcessor.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/AnalyticsInstaller.h"
#include "game/composition/AdsInstaller.h"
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
#include "game/map/ElementFactory.h"
#include "game/map/Map.h"
#include "game/map/MapController.h"
#include "game/map/MapElementsCatalog.h"
#include "game/map/MapGenerator.h"
#include "game/map/MapSignals.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsService.h"
#include "game/progression/WalletSignals.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::MissingSubscriber;
using Engine::SignalBus;

namespace {
/// A pool whose new members are made from the catalogue's template of that name.
template <class Pool, class Element>
void BindPool(Context& scene, const char* templateName) {
  scene.Bind<Pool>([templateName](Context& c) {
    return std::make_unique<Pool>([&c, templateName]() -> Element& {
      const ElementTemplate& element = *c.Get<const MapElementsCatalog>().GetElementByName(templateName);
      return dynamic_cast<Element&>(c.Get<ElementFactory>().Create(element, templateName));
    });
  });
}
}  // namespace

void InstallGame(Context& scene, const GameAssets& assets) {
  auto& bus = scene.Get<SignalBus>();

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
  scene
      .Bind<LevelCreationController>([](Context& c) {
        return std::make_unique<LevelCreationController>(c.Get<const MapsCatalog>(), c.Get<const BonusMapsCatalog>(),
                                                         c.Get<MapGenerator>(), c.Get<LevelCameraController>(),
                                                         c.Get<LevelDonutSpawner>(), c.Get<SignalBus>());
      })
      .As<ILevelCreationController>();
  scene
      .Bind<LevelFinishController>([](Context& c) {
        return std::make_unique<LevelFinishController>(c.Get<LevelController>(), c.Get<Donut>(), c.Get<MapController>(),
                                                       c.Get<SignalBus>());
      })
      .Eager();
  scene
      .Bind<LevelFinishBonusController>([](Context& c) {
        return std::make_unique<LevelFinishBonusController>(c.Get<LevelFinishController>(), c.Get<LevelController>(),
                                                            c.Get<MapController>(), c.Get<SignalBus>());
      })
      .Eager();
  scene.Bind<LevelDonutSpawner>(
      [](Context& c) { return std::make_unique<LevelDonutSpawner>(c.Get<MapController>(), c.Get<Donut>()); });
  scene.Bind<LevelCameraController>(
      [](Context& c) { return std::make_unique<LevelCameraController>(c.Get<Engine::Camera>().GetTransform()); });
  scene.Bind<LevelDiamondsService>(
      [](Context& c) { return std::make_unique<LevelDiamondsService>(c.Get<DiamondsService>(), c.Get<SignalBus>()); });
  scene.Bind<LevelKeysService>(
      [](Context& c) { return std::make_unique<LevelKeysService>(c.Get<KeysService>(), c.Get<SignalBus>()); });
  bus.DeclareSignal<LevelStateChangedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<LevelCreatedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<FinishWaveRingSignal>(MissingSubscriber::Accepted);
  scene.BindInstance(*assets.Maps);
  scene.BindInstance(*assets.BonusMaps);
  scene.BindInstance(*assets.MapElements);
  // Makes the scene objects of map elements: what the container does for templates.
  scene.Bind<ElementFactory>([file = assets.MapElementsFile](Context& c) {
    return std::make_unique<ElementFactory>(
        c.Get<Engine::Scene>(),
        ElementServices{c.Get<SignalBus>(), c.Get<SkinsService>(), c.Get<Engine::Tweens>(),
                        c.Get<Engine::Transform>("diamond_target"), c.Get<Engine::Transform>("key_target")},
        c.Get<const MapElementsCatalog>(), file, &c.Get<Engine::Transform>("level_root"));
  });
  scene.Bind<MapGenerator>([](Context& c) {
    return std::make_unique<MapGenerator>(c.Get<ElementFactory>(), c.Get<const MapElementsCatalog>(),
                                          c.Get<MapController>(), c.Get<Wall::Pool>(), c.Get<Floor::Pool>(),
                                          c.Get<Diamond::Pool>(), c.Get<Key::Pool>());
  });
  scene.Bind<MapController>([](Context&) { return std::make_unique<MapController>(); });
  scene
      .Bind<DiamondsService>(
          [](Context& c) { return std::make_unique<DiamondsService>(c.Get<IStorage>(), c.Get<SignalBus>()); })
      .Eager();
  bus.DeclareSignal<DiaomndsAmountChangedSignal>(MissingSubscriber::Accepted);
  scene.BindInstance(*assets.Skins);
  scene
      .Bind<SkinsService>([](Context& c) {
        return std::make_unique<SkinsService>(c.Get<IStorage>(), c.Get<SkinsCatalog>(), c.Get<DiamondsService>(),
                                              c.Get<SignalBus>());
      })
      .Eager();
  bus.DeclareSignal<NewSkinSelectedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<NewSkinUnlockedSignal>(MissingSubscriber::Accepted);
  scene.BindInstance(*assets.FinishEffect);
  scene
      .Bind<FinishEffectSystem>([](Context& c) {
        return std::make_unique<FinishEffectSystem>(c.Get<MapController>(), c.Get<const FinishEffectSettings>(),
                                                    c.Get<Engine::CoroutineProcessor>(), c.Get<Donut>(),
                                                    c.Get<Engine::Tweens>(), c.Get<SignalBus>());
      })
      .Eager();
  scene.Bind<KeysService>(
      [](Context& c) { return std::make_unique<KeysService>(c.Get<IStorage>(), c.Get<SignalBus>()); });
  bus.DeclareSignal<KeysAmountChangedSignal>(MissingSubscriber::Accepted);
  InstallSkipLevel(scene, *assets.SkipLevel);
  scene.BindInstance(*assets.ChestRoom);
  scene.Bind<DiamondsRewardService>([](Context& c) {
    return std::make_unique<DiamondsRewardService>(c.Get<DiamondsService>(), c.Get<const ChestRoomSettings>());
  });
  scene.Bind<SkinRewardService>([](Context& c) {
    return std::make_unique<SkinRewardService>(c.Get<const ChestRoomSettings>(), c.Get<SkinsService>());
  });
  scene
      .Bind<ChestRoomService>([](Context& c) {
        return std::make_unique<ChestRoomService>(c.Get<const ChestRoomSettings>(), c.Get<KeysService>(),
                                                  c.Get<SkinRewardService>(), c.Get<DiamondsRewardService>());
      })
      .Eager();
  scene.BindInstance(*assets.LevelColorize);
  scene
      .Bind<LevelColorizeController>([](Context& c) {
        return std::make_unique<LevelColorizeController>(c.Get<LevelController>(), c.Get<const LevelColorizeSettings>(),
                                                         c.Get<SignalBus>());
      })
      .Eager();
  bus.DeclareSignal<DonutMoveDoneSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<DonutDiamondCollectedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<DiamondArrivedSignal>(MissingSubscriber::Accepted);
  BindPool<Wall::Pool, Wall>(scene, "Wall");
  BindPool<Floor::Pool, Floor>(scene, "Floor");
  BindPool<Diamond::Pool, Diamond>(scene, "Diamond");
  BindPool<Key::Pool, Key>(scene, "Key");
  InstallAnalytics(scene);
}

}  // namespace Tamber::Zemrold
