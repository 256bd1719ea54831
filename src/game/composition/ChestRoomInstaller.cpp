// The chest room the result panel opens when enough keys are held: its chests and key
// slots come from their own files when it starts.
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/GameSoundSystem.h"
#include "game/composition/ScreenKit.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/DiamondsService.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiChestRoom.h"
#include "game/ui/UiResult.h"

namespace Tamber::Zemrold {

namespace {

// Builds one chest under `parent` and hands its view the nodes it needs. The room calls this
// through its Parts, so it runs after InstallChestRoom has returned.
UiChestView& BuildChest(const ScreenKit& kit, Engine::Transform& parent) {
  using Nodes = UiChestView::Nodes;
  const Engine::ScreenFile chest = kit.Build(UiChestView::Table, parent);
  // The ClickSounds call on the room covers what exists at install time; a chest built later has
  // to wire its own.
  kit.ClickSounds(chest.Root());
  return chest.Root().AddComponent<UiChestView>(
      kit.Scene.Get<Engine::Tweens>(), chest.Get(Nodes::Animator), chest.Get(Nodes::Button),
      UiChestView::DiamondsRewardView{chest.Get(Nodes::Diamonds), chest.Get(Nodes::DiamondsAmount)},
      UiChestView::SkinRewardView{chest.Get(Nodes::Skin), chest.Get(Nodes::SkinIcon)});
}

UiKeyView& BuildKeySlot(const ScreenKit& kit, Engine::Transform& parent) {
  const Engine::ScreenFile slot = kit.Build(UiKeyView::Table, parent);
  return slot.Root().AddComponent<UiKeyView>(slot.Get(UiKeyView::Nodes::Key));
}

// The collect button once the prizes are out; none before.
Engine::Button* Collect(const UiChestRoomScreen& room) {
  // ActiveInHierarchy also counts a hidden parent, so the result is null while the whole panel is
  // closed. Callers must check for null.
  return room.ConfirmButton().Owner().ActiveInHierarchy() ? &room.ConfirmButton() : nullptr;
}

// What a player taps next: a closed chest while keys are left, then the collect button.
Engine::Button* NextTap(const UiChestRoomScreen& room) {
  // With a key left and the first two chests open, this returns the third. Should every chest be
  // open, the loop falls through to the collect button, which may be null.
  if (room.IsOpeningLeft())
    for (UiChestView* chest : room.Chests())
      if (!chest->IsOpen()) return &chest->ChestButton();
  return Collect(room);
}

}  // namespace

// The result screen, the chest room service and the diamonds service are fetched here and now, so
// they must be resolvable before this runs.
void InstallChestRoom(const ScreenKit& kit) {
  using Nodes = UiChestRoomScreen::Nodes;
  const Engine::ScreenFile file = kit.Load(UiChestRoomScreen::Table);
  // Taken by reference because the Arrange callbacks below keep them beyond this function; a copy
  // would arrange a layout that is not on screen.
  auto& chests = file.Get(Nodes::Chests);
  auto& keys = file.Get(Nodes::Keys);
  // The values are positional and must follow the order of the fields in Parts. Both builders copy
  // `kit`, since they are called after the caller's own may be gone, while the wallet callback
  // reads the diamonds anew at each call.
  UiChestRoomScreen::Parts parts{chests.Owner().GetTransform(),
                                 file.Get(Nodes::Title),
                                 file.Get(Nodes::BestReward),
                                 file.Get(Nodes::BestRewardIcon),
                                 keys.Owner(),
                                 file.Get(Nodes::Confirm),
                                 [kit](Engine::Transform& parent) -> UiChestView& { return BuildChest(kit, parent); },
                                 [kit](Engine::Transform& parent) -> UiKeyView& { return BuildKeySlot(kit, parent); },
                                 [&chests] { chests.Arrange(); },
                                 [&keys] { keys.Arrange(); },
                                 file.Get(Nodes::WalletIcon),
                                 file.Get(Nodes::WalletAmount),
                                 [&diamonds = kit.Scene.Get<DiamondsService>()] { return diamonds.Amount(); },
                                 file.Get(Nodes::Flyers)};
  auto& room =
      file.Root().AddComponent<UiChestRoomScreen>(kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(),
                                                  kit.Scene.Get<ChestRoomService>(), std::move(parts));
  room.ChestOpening = [&sounds = kit.Sounds] { sounds.PlayChestOpening(); };
  kit.Scene.Get<UiResultScreen>().OpenChestRoom = [&room] { room.Show(false); };
  // Escape collects once the prizes are out, as the collect button does; never before.
  kit.Stack.Add({"chest room", [&room] { return room.IsShown(); }, [&room] { return Collect(room); },
                 [&room] {
                   // Collect is asked again at the moment of the press, so before the prizes are
                   // out the press does nothing.
                   if (Engine::Button* button = Collect(room)) button->OnClick().Invoke();
                 },
                 [&room] { return NextTap(room); }});
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(room);
}

}  // namespace Tamber::Zemrold
