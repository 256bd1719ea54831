#include "game/composition/LaunchGateInstaller.h"
#include "game/composition/ScreenFile.h"

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/context/Context.h"
#include "engine/net/INetworkStatus.h"
#include "engine/net/IWebClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/VerticalScrollView.h"
#include "game/launch_gate/DocumentFetcher.h"
#include "game/launch_gate/LaunchGateController.h"
#include "game/launch_gate/LaunchGateService.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiMainPopup.h"
#include "game/launch_gate/UiPrivacyPopup.h"
#include "game/launch_gate/UiTermsPopup.h"
#include "game/launch_gate/UiTextButton.h"
#include "game/ui/UiSettings.h"

namespace Tamber::Zemrold {

namespace {
using Engine::GameObject;
using namespace Tamber::LaunchGate;

constexpr const char* ScreenPath = "ui/launch_gate.json";
constexpr const char* SettingsPath = "settings/launch_gate.json";
/// Above every screen of the game.
constexpr int GateSortOrder = 100;

// A long-text popup of `T` on the node `name`: its close button and its scrolled text.
template <class T>
T& LongTextPopup(const ScreenFile& file, const std::string& name, Engine::Context& scene) {
  auto& text = file.Part<Engine::Label>(name + "/Scroll/Content/Text", "label");
  auto& scroll = file.Node(name + "/Scroll")
                     .AddComponent<Engine::VerticalScrollView>(
                         scene.Get<Engine::Input>(), scene.Get<Engine::EventSystem>(),
                         Engine::RectTransform::Of(file.Node(name + "/Scroll/Content")), text);
  return file.Node(name).AddComponent<T>(scene.Get<Engine::Tweens>(),
                                         file.Part<Engine::Button>(name + "/Close", "button"), text, &scroll);
}
}  // namespace

void InstallLaunchGate(Engine::Context& scene, const Engine::AssetSource& assets) {
  Engine::Scene& world = scene.Get<Engine::Scene>();
  auto ownedSettings = std::make_unique<LaunchGateSettings>(LaunchGateSettings::Load(assets, SettingsPath));
  LaunchGateSettings& settings = *ownedSettings;
  scene.BindOwned(std::move(ownedSettings));
  auto ownedFetcher = std::make_unique<DocumentFetcher>(scene.Get<Engine::IWebClient>(), assets);
  DocumentFetcher& fetcher = *ownedFetcher;
  scene.BindOwned(std::move(ownedFetcher));

  GameObject& gate = world.CreateObject("LaunchGate");
  const ScreenFile file(world, assets, ScreenPath, &gate.GetTransform(), {{}, &scene.Get<Engine::Tweens>()});
  file.RootPart<Engine::Canvas>("canvas").SetSortOrder(GateSortOrder);

  auto& textButton = file.Node("Main/Panel/Text").AddComponent<UiTextButton>(scene.Get<Engine::Input>());
  auto& main = file.Node("Main").AddComponent<UiMainPopup>(scene.Get<Engine::Tweens>(), textButton,
                                                           file.Part<Engine::Button>("Main/Panel/Confirm", "button"));
  auto& privacy = LongTextPopup<UiPrivacyPopup>(file, "Privacy", scene);
  auto& terms = LongTextPopup<UiTermsPopup>(file, "Terms", scene);
  auto& ui = file.Root().AddComponent<UiLaunchGateController>(main, privacy, terms, &scene.Get<Engine::EventSystem>());
  // The canvas shows only while the gate does.
  file.Root().SetActive(false);

  auto& controller = gate.AddComponent<LaunchGateController>(&settings, &ui, scene.Get<Engine::Preferences>(),
                                                             scene.Get<Engine::INetworkStatus>(), fetcher);
  scene.BindInstance(controller);
  scene.BindInstance(ui);
  scene.BindOwned(std::make_unique<LaunchGateService>(world));

  // The settings panel's consent texts open through the gate, also after consent.
  if (auto* settingsPanel = scene.TryGet<UiSettingsScreen>())
    settingsPanel->ShowConsentText = [&controller](ConsentText text) {
      controller.OpenDocument(text == ConsentText::Privacy ? LaunchGateDocument::PrivacyPolicy
                                                           : LaunchGateDocument::TermsOfService);
    };
}

}  // namespace Tamber::Zemrold
