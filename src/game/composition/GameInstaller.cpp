#include "engine/context/Context.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/Installers.h"
#include "game/composition/Signals.h"
#include "game/level/BlankLevelCreation.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelDiamondsService.h"
#include "game/level/LevelKeysService.h"
#include "game/map/Map.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::MissingSubscriber;
using Engine::SignalBus;

void InstallGame(Context& scene, const GameAssets& assets) {
  auto& bus = scene.Get<SignalBus>();

  scene.Bind<LevelBonusController>([](Context& c) {
    return std::make_unique<LevelBonusController>(c.Get<IStorage>(), c.Get<BonusMapsCatalog>(), c.Get<SignalBus>());
  }).Eager();
  scene.Bind<LevelController>([](Context& c) {
    return std::make_unique<LevelController>(c.Get<IStorage>(), c.Get<ILevelCreationController>(),
                                             c.Get<LevelBonusController>(), c.Get<SignalBus>());
  }).Eager();
  // Until levels are built from maps, a level is created blank.
  scene.Bind<BlankLevelCreation>([](Context& c) { return std::make_unique<BlankLevelCreation>(c.Get<SignalBus>()); })
      .As<ILevelCreationController>();
  scene.Bind<LevelDiamondsService>([](Context& c) {
    return std::make_unique<LevelDiamondsService>(c.Get<DiamondsService>(), c.Get<SignalBus>());
  });
  scene.Bind<LevelKeysService>([](Context& c) {
    return std::make_unique<LevelKeysService>(c.Get<KeysService>(), c.Get<SignalBus>());
  });
  bus.DeclareSignal<LevelStateChangedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<LevelCreatedSignal>(MissingSubscriber::Accepted);
  scene.BindInstance(*assets.Maps);
  scene.BindInstance(*assets.BonusMaps);
  scene.Bind<DiamondsService>([](Context& c) {
    return std::make_unique<DiamondsService>(c.Get<IStorage>(), c.Get<SignalBus>());
  }).Eager();
  bus.DeclareSignal<DiaomndsAmountChangedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<NewSkinSelectedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<NewSkinUnlockedSignal>(MissingSubscriber::Accepted);
  scene.Bind<KeysService>([](Context& c) { return std::make_unique<KeysService>(c.Get<IStorage>(), c.Get<SignalBus>()); });
  bus.DeclareSignal<KeysAmountChangedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<DonutMoveDoneSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<DonutDiamondCollectedSignal>(MissingSubscriber::Accepted);
}

}  // namespace Tamber::Zemrold
