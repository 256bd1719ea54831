/*
 * Assembles the consent gate in dependency order: settings and the document fetcher first, then
 * the canvas and its popups, then the canvas's controller over the popups, and last the gate's
 * controller over all of these. Each step takes references to what earlier steps made, so the
 * steps cannot be swapped freely. The screen stack, the canvases and the settings panel keep
 * callbacks that refer to these components, which must therefore live as long as those callbacks
 * can be called.
 */
#include "game/composition/LaunchGateInstaller.h"
#include "engine/ui/ScreenFile.h"

#include <memory>
#include <string>

#include "engine/context/Context.h"
#include "engine/input/Input.h"
#include "engine/net/INetworkStatus.h"
#include "engine/net/IWebClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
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
#include "game/ui/ScreenStack.h"
#include "game/ui/ScreenTables.h"
#include "game/ui/UiSettings.h"

namespace Tamber::Zemrold {

namespace {
using Engine::GameObject;
using namespace Tamber::LaunchGate;

constexpr const char* SettingsPath = "settings/launch_gate.json";
/// Above every screen of the game.
constexpr int GateSortOrder = 100;

// A long-text popup of `T`: its close button and its text in a scrolling window.
template <class T>
T& LongTextPopup(const Engine::ScreenFile& file, Engine::Context& scene, Engine::ScreenPart<GameObject> popup,
                 Engine::ScreenPart<Engine::Button> close, Engine::ScreenPart<GameObject> scrolled,
                 Engine::ScreenPart<GameObject> content, Engine::ScreenPart<Engine::Label> label) {
  // One label serves both the scroll view and the popup, so the text that the popup is given is
  // the one inside the scrolling window.
  auto& text = file.Get(label);
  auto& scroll = file.Get(scrolled).AddComponent<Engine::VerticalScrollView>(
      scene.Get<Engine::Input>(), scene.Get<Engine::EventSystem>(), Engine::RectTransform::Of(file.Get(content)), text);
  // The scroll view has to exist before the popup, which takes a pointer to it.
  return file.Get(popup).AddComponent<T>(scene.Get<Engine::Tweens>(), file.Get(close), text, &scroll);
}

// The popups in the screen stack: the consent cannot be closed (Escape asks to quit), a
// long text closes as its button does.
void StackPopups(ScreenStack& stack, UiMainPopup& main, UiLongTextPopup& privacy, UiLongTextPopup& terms) {
  // A popup shows while the gate's canvas does.
  const auto open = [](UiPopup& popup) {
    // Both tests are needed: the canvas is switched on and off as a whole, so a popup's own shown
    // state does not tell whether it is on screen. The popup is held by reference and must outlive
    // its stack entry.
    return [&popup] { return popup.Owner().ActiveInHierarchy() && popup.IsShown(); };
  };
  // The empty fourth slot is the close action that the long texts below fill in.
  stack.Add({"consent", open(main), [&main] { return &main.ConfirmButton(); }, {}, {}});
  // Both popups arrive as UiLongTextPopup, so the two pairs have one type and fit in one braced
  // list. The callbacks copy the pointer, because the loop's own variable is gone after its turn.
  for (auto [name, popup] : {std::pair{"privacy policy", &privacy}, std::pair{"terms of service", &terms}})
    stack.Add({name,
               open(*popup),
               [popup = popup] { return &popup->CloseButton(); },
               [popup = popup] { popup->CloseButton().OnClick().Invoke(); },
               {}});
}
}  // namespace

// Runs after the scene's basic services are bound, since they are fetched here at once rather than
// in a factory. The screen stack and the settings panel are optional, but they must already be
// bound to be connected: they are looked up once and skipped when absent.
void InstallLaunchGate(Engine::Context& scene, const Engine::AssetSource& assets) {
  Engine::Scene& world = scene.Get<Engine::Scene>();
  auto ownedSettings = std::make_unique<LaunchGateSettings>(LaunchGateSettings::Load(assets, SettingsPath));
  // The reference is taken before the move, which leaves the unique_ptr null; the object itself
  // stays at the same address. The fetcher below is handled the same way.
  LaunchGateSettings& settings = *ownedSettings;
  scene.BindOwned(std::move(ownedSettings));
  auto ownedFetcher = std::make_unique<DocumentFetcher>(scene.Get<Engine::IWebClient>(), assets);
  DocumentFetcher& fetcher = *ownedFetcher;
  scene.BindOwned(std::move(ownedFetcher));

  // The parent of the canvas. It carries the gate's controller, so hiding the canvas root later
  // does not deactivate the object that the controller sits on.
  GameObject& gate = world.CreateObject("LaunchGate");
  using Nodes = UiLaunchGateController::Nodes;
  const Engine::ScreenFile file(world, assets, UiLaunchGateController::Table, &gate.GetTransform(),
                                {{}, &scene.Get<Engine::Tweens>()}, scene.Get<ScreenTables>().Recorder());
  file.Get(Nodes::Canvas).SetSortOrder(GateSortOrder);

  // Added to the label's own object, and before the consent popup that takes it.
  auto& textButton = file.Get(Nodes::MainText).Owner().AddComponent<UiTextButton>(scene.Get<Engine::Input>());
  auto& main = file.Get(Nodes::Main)
                   .AddComponent<UiMainPopup>(scene.Get<Engine::Tweens>(), textButton, file.Get(Nodes::Confirm));
  auto& privacy = LongTextPopup<UiPrivacyPopup>(file, scene, Nodes::Privacy, Nodes::PrivacyClose, Nodes::PrivacyScroll,
                                                Nodes::PrivacyContent, Nodes::PrivacyText);
  auto& terms = LongTextPopup<UiTermsPopup>(file, scene, Nodes::Terms, Nodes::TermsClose, Nodes::TermsScroll,
                                            Nodes::TermsContent, Nodes::TermsText);
  // Without a screen stack the popups are still built and work through their own buttons, but they
  // get no entries there.
  if (auto* stack = scene.TryGet<ScreenStack>()) StackPopups(*stack, main, privacy, terms);
  auto& ui = file.Root().AddComponent<UiLaunchGateController>(main, privacy, terms, &scene.Get<Engine::EventSystem>(),
                                                              &file.Get(Nodes::Shade));
  // The canvas shows only while the gate does.
  file.Root().SetActive(false);
  // The skins' icons are drawn ahead once the gate has closed: its popups' fades, over the
  // board, take most of a frame already.
  Engine::Canvases::Of(world).HoldAheadWhile([&ui] { return ui.IsShown(); });

  auto& controller = gate.AddComponent<LaunchGateController>(&settings, &ui, scene.Get<Engine::Preferences>(),
                                                             scene.Get<Engine::INetworkStatus>(), fetcher);
  // The controller and the canvas's controller are components of scene objects, so they are bound
  // as existing instances; the service is handed over together with its ownership.
  scene.BindInstance(controller);
  scene.BindInstance(ui);
  scene.BindOwned(std::make_unique<LaunchGateService>(world));

  // The settings panel's consent texts open through the gate, also after consent.
  if (auto* settingsPanel = scene.TryGet<UiSettingsScreen>())
    settingsPanel->ShowConsentText = [&controller](ConsentText text) {
      // Only Privacy is tested, so a value added to ConsentText later would open the terms of
      // service until it gets a case here.
      controller.OpenDocument(text == ConsentText::Privacy ? LaunchGateDocument::PrivacyPolicy
                                                           : LaunchGateDocument::TermsOfService);
    };
}

}  // namespace Tamber::Zemrold
