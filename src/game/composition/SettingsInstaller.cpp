// The settings panel, opened from the main menu: sound, volume, the frame-rate line, the
// consent texts.
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioService.h"
#include "game/composition/ScreenKit.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiSettings.h"

namespace Tamber::Zemrold {

// Builds from the inside out: the slider first, since the panel's parts refer to it, then the
// panel, then the menu button that opens it. The main menu and the frame-rate display are fetched
// from the container, so their installers run earlier.
void InstallSettings(const ScreenKit& kit) {
  using Nodes = UiSettingsScreen::Nodes;
  const Engine::ScreenFile file = kit.Load(UiSettingsScreen::Table);
  auto& volume = file.Get(Nodes::Volume)
                     .Owner()
                     .AddComponent<Engine::Slider>(kit.Scene.Get<Engine::Input>(), kit.Scene.Get<Engine::EventSystem>(),
                                                   Engine::RectTransform::Of(file.Get(Nodes::VolumeFill)),
                                                   Engine::RectTransform::Of(file.Get(Nodes::VolumeKnob)));
  auto& settings = file.Root().AddComponent<UiSettingsScreen>(
      kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(), kit.Scene.Get<AudioService>(),
      kit.Scene.Get<Engine::Preferences>(), kit.Options.ShowFps,
      UiSettingsScreen::Parts{file.Get(Nodes::Close), file.Get(Nodes::Sound), file.Get(Nodes::SoundCaption), volume,
                              file.Get(Nodes::Fps), file.Get(Nodes::FpsCaption), file.Get(Nodes::Privacy),
                              file.Get(Nodes::Terms), kit.Scene.Get<FpsDisplay>().Owner()});
  // Wraps the menu that is already on the canvas instead of loading its file again, so the
  // component below lands on the live button.
  const Engine::ScreenFile menu = kit.Built<UiMainMenuScreen>();
  auto& button = menu.Get(UiMainMenuScreen::Nodes::SettingsButton)
                     .Owner()
                     .AddComponent<UiSettingsButton>(settings, menu.Get(UiMainMenuScreen::Nodes::SettingsButton));
  // The callbacks hold the panel by reference, so it must live as long as the stack may call them.
  kit.Stack.Add({"settings",
                 [&settings] { return settings.IsShown(); },
                 [&settings] { return &settings.CloseButton(); },
                 [&settings] { settings.Hide(false); },
                 {}});
  // Covers only the panel's own tree; the settings button belongs to the menu's tree and is not
  // reached from here.
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(settings);
  kit.Scene.BindInstance(button);
}

}  // namespace Tamber::Zemrold
