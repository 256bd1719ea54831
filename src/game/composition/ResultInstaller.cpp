// The result panel that closes every won level, with its confetti and its one way on.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/GameSoundSystem.h"
#include "game/composition/ScreenKit.h"
#include "game/level/LevelController.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/SkinsService.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiResult.h"

namespace Tamber::Zemrold {

// Builds from the inside out: pieces, then the confetti that takes them, then the panel that takes
// the confetti.
void InstallResult(const ScreenKit& kit) {
  using Nodes = UiResultScreen::Nodes;
  const Engine::ScreenFile file = kit.Load(UiResultScreen::Table);
  Engine::Tweens& tweens = kit.Scene.Get<Engine::Tweens>();
  std::vector<UiConfettiPiece*> pieces;
  // Takes the direct children of the confetti node, so adding or removing a piece in the screen's
  // table needs no change here. With no children the list is simply empty.
  for (Engine::Transform* piece : file.Get(Nodes::Confetti).GetTransform().Children())
    pieces.push_back(&piece->Owner().AddComponent<UiConfettiPiece>());
  auto& confetti = file.Get(Nodes::Confetti).AddComponent<UiResultConfetti>(tweens, std::move(pieces));
  auto& result = file.Root().AddComponent<UiResultScreen>(
      kit.Scene.Get<Engine::SignalBus>(), tweens, kit.Scene.Get<LevelController>(), kit.Scene.Get<ChestRoomService>(),
      kit.Scene.Get<SkinsService>(),
      UiResultScreen::Parts{file.Get(Nodes::Buttons), file.Get(Nodes::Next), file.Get(Nodes::ChestRoom),
                            file.Get(Nodes::UnlockSkin), file.Get(Nodes::NoThanks), file.Get(Nodes::CompleteText),
                            confetti});
  // Captures the sound system itself and not the kit, whose reference parameter is gone when the
  // confetti starts.
  result.ConfettiStarts = [&sounds = kit.Sounds] { sounds.PlayConfetti(); };
  // It cannot be closed: its way on is the only way on.
  kit.Stack.Add({"result", [&result] { return result.IsShown(); }, [&result] { return result.Onward(); }, {}, {}});
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(result);
}

}  // namespace Tamber::Zemrold
