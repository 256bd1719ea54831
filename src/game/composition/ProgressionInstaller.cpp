/*
 * Registers the wallets for diamonds and keys, the skins and the chest room's rewards. The
 * dependencies run one way: skins use the diamond wallet, the two reward services use the wallet
 * and the skins, and the chest room service uses both rewards and the key wallet. Creating the
 * chest room service therefore creates all the others as needed. Each wallet's signal is declared
 * beside its binding.
 */
#include "engine/context/Context.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/Installers.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelSignals.h"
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

// The diamond wallet and the skins.
// Signals: DiaomndsAmountChangedSignal, NewSkinSelectedSignal, NewSkinUnlockedSignal.
void InstallWallets(Context& scene, const GameAssets& assets) {
  auto& bus = scene.Get<SignalBus>();
  scene
      .Bind<DiamondsService>(
          [](Context& c) { return std::make_unique<DiamondsService>(c.Get<IStorage>(), c.Get<SignalBus>()); })
      .Eager();
  bus.DeclareSignal<DiaomndsAmountChangedSignal>(MissingSubscriber::Accepted);
  // The only authored data bound through a non-const pointer; the factory below must ask for it
  // without const to match.
  scene.BindInstance(*assets.Skins);
  scene
      .Bind<SkinsService>([](Context& c) {
        return std::make_unique<SkinsService>(c.Get<IStorage>(), c.Get<SkinsCatalog>(), c.Get<DiamondsService>(),
                                              c.Get<SignalBus>());
      })
      .Eager();
  bus.DeclareSignal<NewSkinSelectedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<NewSkinUnlockedSignal>(MissingSubscriber::Accepted);
}

// The key wallet.
// Signals: KeysAmountChangedSignal.
void InstallKeys(Context& scene) {
  auto& bus = scene.Get<SignalBus>();
  // Not Eager, unlike the diamond wallet: the chest room service asks for it and so brings it in.
  scene.Bind<KeysService>(
      [](Context& c) { return std::make_unique<KeysService>(c.Get<IStorage>(), c.Get<SignalBus>()); });
  bus.DeclareSignal<KeysAmountChangedSignal>(MissingSubscriber::Accepted);
}

// The chest room's prizes and whether it opens.
void InstallChestRoomRewards(Context& scene, const GameAssets& assets) {
  // Dereferenced unchecked, so the caller must have set it. The three services below share these
  // settings.
  scene.BindInstance(*assets.ChestRoom);
  scene.Bind<DiamondsRewardService>([](Context& c) {
    return std::make_unique<DiamondsRewardService>(c.Get<DiamondsService>(), c.Get<const ChestRoomSettings>());
  });
  scene.Bind<SkinRewardService>([](Context& c) {
    return std::make_unique<SkinRewardService>(c.Get<const ChestRoomSettings>(), c.Get<SkinsService>());
  });
  // Eager here is enough for both reward services above, as this factory requests them.
  scene
      .Bind<ChestRoomService>([](Context& c) {
        return std::make_unique<ChestRoomService>(c.Get<const ChestRoomSettings>(), c.Get<KeysService>(),
                                                  c.Get<SkinRewardService>(), c.Get<DiamondsRewardService>());
      })
      .Eager();
}

}  // namespace Tamber::Zemrold
