/*
 * Connects the advertising parts to the application's and the scene's contexts. AdsSetup reads the
 * settings and can lay overrides over them; InstallAds then binds the sandbox network and the
 * provider on top of it, and InstallSkipLevel binds the system that uses that provider.
 * InstallSkipLevelButton resolves its needs at once, so the in-game screen, the skip system and
 * the ads provider must be available before it is called.
 */
#include "game/composition/AdsInstaller.h"
#include "engine/ui/ScreenFile.h"

#include <string>

#include "engine/ads/SandboxAdNetwork.h"
#include "engine/ads/SandboxVideoScreen.h"
#include "engine/context/Context.h"
#include "engine/net/INetworkStatus.h"
#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/AssetSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenLoader.h"
#include "game/ads/AdcolonyAdsProvider.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFinishController.h"
#include "game/level/SkipLevelSystem.h"
#include "game/ui/ScreenTables.h"
#include "game/ui/TestButton.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSkipLevelButton.h"

namespace Tamber::Zemrold {

namespace {

using Engine::Context;
using Engine::GameObject;

Ads::SandboxVideoScreen& BuildVideoScreen(Context& app, const Engine::AssetSource& assets) {
  using Nodes = Ads::SandboxVideoScreen::Nodes;
  // The file object is local, but the component added below lives on the screen's root object, so
  // the returned reference outlasts this function. ScreenTables must already be available in the
  // app context.
  const Engine::ScreenFile file(app.Get<Engine::Scene>(), assets, Ads::SandboxVideoScreen::Table, nullptr, {},
                                app.Get<ScreenTables>().Recorder());
  return file.Root().AddComponent<Ads::SandboxVideoScreen>(file.Get(Nodes::Countdown), file.Get(Nodes::Close));
}

}  // namespace

AdsSetup AdsSetup::Load(const Engine::AssetSource& assets) {
  return {Ads::AdsSettings::Load(assets, AdsFile), SkipLevel::SkipLevelSettings::Load(assets, SkipLevelFile)};
}

// Works on a copy and leaves this setup unchanged. Presence decides, not the value: a SkipWait of
// 0 over a file's 5 gives a wait of 0, while an absent one keeps 5.
AdsSetup AdsSetup::With(const AdsOverrides& overrides) const {
  AdsSetup setup = *this;
  if (overrides.FillDelay) setup.Ads.Sandbox.FillDelay = *overrides.FillDelay;
  if (overrides.NoFillChance) setup.Ads.Sandbox.NoFillChance = *overrides.NoFillChance;
  if (overrides.SkipWait) setup.SkipLevel.WaitTime = *overrides.SkipWait;
  return setup;
}

void InstallAds(Context& app, const Ads::AdsSettings& settings, const Engine::AssetSource& assets, std::uint32_t seed) {
  // Built right away rather than in a factory, because the network's factory below keeps a
  // reference to it.
  Ads::SandboxVideoScreen& screen = BuildVideoScreen(app, assets);
  app.BindInstance(screen);  // the desktop's Escape closes it as its button does
  // The network's own clock ticks after the input; it stands for an outside service.
  app.Bind<Ads::SandboxAdNetwork>([sandbox = settings.Sandbox, &screen, seed](Context&) {
       // The sandbox settings and seed were captured by value, so this can run after InstallAds
       // has returned and its parameters are gone.
       return std::make_unique<Ads::SandboxAdNetwork>(sandbox, &screen, seed);
     })
      .As<Ads::IAdNetwork>();
  app.Bind<Ads::AdcolonyAdsProvider>([settings](Context& c) {
       // The provider knows the network only by its interface, so binding another IAdNetwork would
       // not change this factory.
       return std::make_unique<Ads::AdcolonyAdsProvider>(c.Get<Ads::IAdNetwork>(), c.Get<Engine::INetworkStatus>(),
                                                         c.Get<Engine::Tweens>(), settings.APP_ID, settings.ZONE_IDS);
     })
      .As<Ads::IAdsProvider>()
      .Eager();
}

void InstallSkipLevel(Context& scene, const SkipLevel::SkipLevelSettings& settings) {
  scene.BindInstance(settings);
  scene
      .Bind<SkipLevel::SkipLevelSystem>([](Context& c) {
        // These are looked up when the factory runs, so they must be bound by then. The settings
        // are asked for as const, matching the const reference bound above.
        return std::make_unique<SkipLevel::SkipLevelSystem>(c.Get<const SkipLevel::SkipLevelSettings>(),
                                                            c.Get<Ads::IAdsProvider>(), c.Get<LevelFinishController>(),
                                                            c.Get<LevelController>(), c.Get<Engine::SignalBus>());
      })
      .Eager();
}

void InstallSkipLevelButton(Context& scene, bool debugUi) {
  using Nodes = UiSkipLevelButton::Nodes;
  // Finds its nodes under the in-game screen's existing object; unlike the video screen, no assets
  // are passed to load from.
  const Engine::ScreenFile bar(std::string(UiSkipLevelButton::Table.File), scene.Get<UiIngameScreen>().Owner(),
                               UiSkipLevelButton::Table);
  scene.Get<ScreenTables>().Add(UiSkipLevelButton::Table);
  auto& skip = bar.Get(Nodes::Skip);
  auto& button = bar.Get(Nodes::Button);
  auto& component = skip.Owner().AddComponent<UiSkipLevelButton>(scene.Get<Engine::SignalBus>(),
                                                                 scene.Get<SkipLevel::SkipLevelSystem>(),
                                                                 scene.Get<Engine::Tweens>(), button, skip);
  // Lets others find the button through the context, as Autoplayer::Of does.
  scene.BindInstance(component);
  auto& test = bar.Get(Nodes::TestAd);
  // Set in both cases, so the state the node has in the layout does not matter.
  test.Owner().SetActive(debugUi);
  if (debugUi) test.Owner().AddComponent<Ads::TestButton>(scene.Get<Ads::IAdsProvider>());
}

}  // namespace Tamber::Zemrold
