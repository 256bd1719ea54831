// The screens around play: the bar, the diamond count, the key slots, the main menu and the
// mode selection it opens, the frame-rate line.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "game/composition/ScreenKit.h"
#include "game/level/LevelController.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiScreens.h"

namespace Tamber::Zemrold {

// Fetches its services at once, so the level controller and what it depends on must be bound
// before this runs. The other screens here follow the same pattern: load the table, add the
// component to the root, bind it.
void InstallIngame(const ScreenKit& kit) {
  using Nodes = UiIngameScreen::Nodes;
  // Needed only while installing: the component gets references to the nodes themselves, not to
  // this file.
  const Engine::ScreenFile file = kit.Load(UiIngameScreen::Table);
  auto& ingame = file.Root().AddComponent<UiIngameScreen>(
      kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(), kit.Scene.Get<LevelController>(),
      file.Get(Nodes::LevelText), file.Get(Nodes::Restart));
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(ingame);
}

// Displays the diamond count and has no button, so it makes no call for click sounds.
void InstallOverlay(const ScreenKit& kit) {
  using Nodes = UiOverlayScreen::Nodes;
  const Engine::ScreenFile file = kit.Load(UiOverlayScreen::Table);
  auto& overlay = file.Root().AddComponent<UiOverlayScreen>(
      kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(), kit.Scene.Get<DiamondsService>(),
      file.Get(Nodes::DiamondIcon), file.Get(Nodes::DiamondsText));
  kit.Scene.BindInstance(overlay);
}

// The number of slots comes from the chest room service, so the row matches the number of keys
// that the room really asks for.
void InstallKeySlots(const ScreenKit& kit) {
  const Engine::ScreenFile file = kit.Load(UiKeysCounter::Table);
  auto& keys = file.Root().AddComponent<UiKeysCounter>(
      kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<KeysService>(),
      kit.Scene.Get<ChestRoomService>().RequiredKeys(), file.Get(UiKeysCounter::Nodes::Slots),
      [kit](Engine::Transform& row) -> Engine::GameObject& {
        // Builds one slot under the given row and returns its key object. The kit is captured by
        // copy, because the counter may call this after the installer has returned and its
        // reference parameter is gone.
        return kit.Build(UiKeysCounter::SlotTable, row).Get(UiKeysCounter::SlotNodes::Key);
      });
  kit.Scene.BindInstance(keys);
}

// Has to run before InstallModeSelection, which looks up this screen's nodes.
void InstallMainMenu(const ScreenKit& kit) {
  const Engine::ScreenFile file = kit.Load(UiMainMenuScreen::Table);
  auto& menu = file.Root().AddComponent<UiMainMenuScreen>(
      kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(), kit.Scene.Get<LevelController>(),
      file.Get(UiMainMenuScreen::Nodes::Hint));
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(menu);
}

void InstallModeSelection(const ScreenKit& kit) {
  const Engine::ScreenFile file = kit.Load(UiModeSelectionScreen::Table);
  auto& modes = file.Root().AddComponent<UiModeSelectionScreen>(kit.Scene.Get<Engine::SignalBus>(),
                                                                kit.Scene.Get<Engine::Tweens>(),
                                                                file.Get(UiModeSelectionScreen::Nodes::Close));
  // Finds the menu that is already built instead of loading a second copy of it.
  const Engine::ScreenFile menu = kit.Built<UiMainMenuScreen>();
  // The component goes on the menu's own button object and links it to the mode selection, so the
  // menu needs no knowledge of that screen.
  auto& button = menu.Get(UiMainMenuScreen::Nodes::ModesButton)
                     .Owner()
                     .AddComponent<UiModeSelectionButton>(modes, menu.Get(UiMainMenuScreen::Nodes::ModesButton));
  // Unlike the result panel, this screen supplies a close action, so the stack can dismiss it.
  kit.Stack.Add({"modes",
                 [&modes] { return modes.IsShown(); },
                 [&modes] { return &modes.CloseButton(); },
                 [&modes] { modes.Hide(false); },
                 {}});
  // Covers this screen's root only; the button that opens it belongs to the menu's root, which
  // InstallMainMenu has already passed.
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(modes);
  kit.Scene.BindInstance(button);
}

void InstallFps(const ScreenKit& kit) {
  const Engine::ScreenFile file = kit.Load(FpsDisplay::Table);
  // The version is handed over at creation, next to the label that the display writes to.
  auto& fps = file.Root().AddComponent<FpsDisplay>(file.Get(FpsDisplay::Nodes::Text), kit.Options.Version);
  kit.Scene.BindInstance(fps);
}

}  // namespace Tamber::Zemrold
