#include "game/composition/AdsInstaller.h"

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
#include "game/ui/TestButton.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSkipLevelButton.h"

namespace Tamber::Zemrold {

namespace {

using Engine::Context;
using Engine::GameObject;

/// The component `T` on the node at `path` below `root`, or a message naming file and node.
template <class T>
T& PartOf(GameObject& root, const std::string& file, const std::string& path, const char* what) {
  GameObject* node = Engine::ScreenLoader::Find(root, path);
  T* part = node ? node->GetComponent<T>() : nullptr;
  if (!part) throw Engine::ScreenFileError(file + ": " + root.Name() + "/" + path + ": expected a " + what + " there");
  return *part;
}

Ads::SandboxVideoScreen& BuildVideoScreen(Engine::Scene& scene, const Engine::AssetSource& assets) {
  const std::string file = assets.Locate(AdsSetup::VideoScreenFile);
  GameObject& root = Engine::ScreenLoader::Load(scene, assets, AdsSetup::VideoScreenFile);
  return root.AddComponent<Ads::SandboxVideoScreen>(PartOf<Engine::Label>(root, file, "Countdown", "label"),
                                                    PartOf<Engine::Button>(root, file, "Close", "button"));
}

}  // namespace

AdsSetup AdsSetup::Load(const Engine::AssetSource& assets) {
  return {Ads::AdsSettings::Load(assets, AdsFile), SkipLevel::SkipLevelSettings::Load(assets, SkipLevelFile)};
}

AdsSetup AdsSetup::With(const AdsOverrides& overrides) const {
  AdsSetup setup = *this;
  if (overrides.FillDelay) setup.Ads.Sandbox.FillDelay = *overrides.FillDelay;
  if (overrides.NoFillChance) setup.Ads.Sandbox.NoFillChance = *overrides.NoFillChance;
  if (overrides.SkipWait) setup.SkipLevel.WaitTime = *overrides.SkipWait;
  return setup;
}

void InstallAds(Context& app, const Ads::AdsSettings& settings, const Engine::AssetSource& assets, std::uint32_t seed) {
  Ads::SandboxVideoScreen& screen = BuildVideoScreen(app.Get<Engine::Scene>(), assets);
  app.BindInstance(screen);  // the desktop's Escape closes it as its button does
  // The network's own clock ticks after the input; it stands for an outside service.
  app.Bind<Ads::SandboxAdNetwork>([sandbox = settings.Sandbox, &screen, seed](Context&) {
       return std::make_unique<Ads::SandboxAdNetwork>(sandbox, &screen, seed);
     })
      .As<Ads::IAdNetwork>();
  app.Bind<Ads::AdcolonyAdsProvider>([settings](Context& c) {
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
        return std::make_unique<SkipLevel::SkipLevelSystem>(c.Get<const SkipLevel::SkipLevelSettings>(),
                                                            c.Get<Ads::IAdsProvider>(), c.Get<LevelFinishController>(),
                                                            c.Get<LevelController>(), c.Get<Engine::SignalBus>());
      })
      .Eager();
}

void InstallSkipLevelButton(Context& scene, bool debugUi) {
  GameObject& bar = scene.Get<UiIngameScreen>().Owner();
  const std::string file = "ui/ingame.json";
  auto& skip = PartOf<Engine::FadeGroup>(bar, file, "SkipLevel", "fade group");
  auto& button = PartOf<Engine::Button>(bar, file, "SkipLevel/Button", "button");
  auto& component = skip.Owner().AddComponent<UiSkipLevelButton>(scene.Get<Engine::SignalBus>(),
                                                                 scene.Get<SkipLevel::SkipLevelSystem>(),
                                                                 scene.Get<Engine::Tweens>(), button, skip);
  scene.BindInstance(component);
  auto& test = PartOf<Engine::Button>(bar, file, "TestAd", "button");
  test.Owner().SetActive(debugUi);
  if (debugUi) test.Owner().AddComponent<Ads::TestButton>(scene.Get<Ads::IAdsProvider>());
}

}  // namespace Tamber::Zemrold
