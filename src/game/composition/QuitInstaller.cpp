// The desktop's "Quit?" panel, on a canvas of its own over every screen and the consent
// gate: what Escape opens when there is nothing to close.
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/composition/ScreenKit.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiQuit.h"

namespace Tamber::Zemrold {

void InstallQuit(const ScreenKit& kit) {
  const Engine::ScreenFile file = kit.Alone(UiQuitScreen::Table);
  auto& quit = file.Root().AddComponent<UiQuitScreen>(
      kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(), kit.Scene.Get<Engine::Input>(),
      file.Get(UiQuitScreen::Nodes::Yes), file.Get(UiQuitScreen::Nodes::No));
  kit.Stack.AskToQuit = [&quit] { quit.Show(false); };
  kit.Stack.Add({"quit",
                 [&quit] { return quit.IsShown(); },
                 [&quit] { return &quit.YesButton(); },
                 [&quit] { quit.Hide(false); },
                 {}});
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(quit);
}

}  // namespace Tamber::Zemrold
