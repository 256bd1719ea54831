#include "engine/context/Context.h"
#include "engine/signals/SignalBus.h"
#include "game/analytics/AnalyticsInstaller.h"
#include "game/composition/AdsInstaller.h"
#include "game/composition/Installers.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapSignals.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/WalletSignals.h"

namespace Tamber::Zemrold {

using Engine::Context;
using Engine::MissingSubscriber;
using Engine::SignalBus;

// The scene's services, in the binding order the initialise hooks and the constructors'
// signal subscriptions follow: which is why the folders' installers take turns here.
void InstallGame(Context& scene, const GameAssets& assets) {
  InstallLevelFlow(scene);
  InstallMap(scene, assets);
  InstallWallets(scene, assets);
  InstallFinishEffect(scene, assets);
  InstallKeys(scene);
  InstallSkipLevel(scene, *assets.SkipLevel);
  InstallChestRoomRewards(scene, assets);
  InstallLevelColors(scene, assets);
  // Signals the donut's movement and its trigger proxy fire.
  auto& bus = scene.Get<SignalBus>();
  bus.DeclareSignal<DonutMoveDoneSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<DonutDiamondCollectedSignal>(MissingSubscriber::Accepted);
  bus.DeclareSignal<DiamondArrivedSignal>(MissingSubscriber::Accepted);
  InstallPools(scene);
  InstallAnalytics(scene);
}

}  // namespace Tamber::Zemrold
