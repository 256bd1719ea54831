// The skins shop, opened from the main menu or from the result panel's offer: its pages,
// tiles and page markers come from their own files when it starts.
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSoundSystem.h"
#include "game/composition/ScreenKit.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"
#include "game/progression/SkinsService.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiResult.h"
#include "game/ui/UiScreens.h"
#include "game/ui/UiShop.h"

namespace Tamber::Zemrold {

namespace {

// Makes one tile under `parent` whenever a page asks for it through the function that BuildPage
// hands over.
UiShopSkinView& BuildTile(const ScreenKit& kit, Engine::Transform& parent) {
  using Nodes = UiShopSkinView::Nodes;
  const Engine::ScreenFile tile = kit.Build(UiShopSkinView::Table, parent);
  // InstallShop's own pass reaches only the nodes that exist at that moment, so a tile made later
  // wires its click sound itself.
  kit.ClickSounds(tile.Root());
  return tile.Root().AddComponent<UiShopSkinView>(
      kit.Scene.Get<Engine::Tweens>(),
      UiShopSkinView::Parts{tile.Get(Nodes::Button), tile.Get(Nodes::Icon), tile.Get(Nodes::LockedIcon),
                            tile.Get(Nodes::Locked), tile.Get(Nodes::Selected)});
}

// The page receives two functions, one to make a tile and one to arrange the grid, because its
// tiles do not exist yet. The kit is copied into the first, as the caller's kit may be gone by the
// time it runs.
UiShopSkinsPage& BuildPage(const ScreenKit& kit, Engine::Transform& parent) {
  const Engine::ScreenFile page = kit.Build(UiShopSkinsPage::Table, parent);
  // Refers to the component in the scene, not to the local `page`, so the arranging function can
  // keep it after this returns.
  auto& grid = page.Get(UiShopSkinsPage::Nodes::Skins);
  return page.Root().AddComponent<UiShopSkinsPage>(
      kit.Scene.Get<SkinsService>(), kit.Scene.Get<Engine::SignalBus>(), kit.Scene.Get<Engine::Tweens>(),
      grid.Owner().GetTransform(), [kit](Engine::Transform& tiles) -> UiShopSkinView& { return BuildTile(kit, tiles); },
      [&grid] { grid.Arrange(); });
}

// Adds two components to nodes of the shop's own file: the buying strip and the card that reveals
// a bought skin. Each has its own table, so the same loaded file is wrapped twice, without loading
// anything again.
UiShopBottomPart& BuildBottom(const ScreenKit& kit, const Engine::ScreenFile& shopFile, UiShopScreen& shop) {
  using Nodes = UiShopBottomPart::Nodes;
  const Engine::ScreenFile file = kit.Also(shopFile, UiShopBottomPart::Table);
  auto& bottom =
      file.Get(UiShopScreen::Nodes::Bottom)
          .AddComponent<UiShopBottomPart>(
              shop, kit.Scene.Get<SkinsService>(), kit.Scene.Get<Engine::SignalBus>(),
              UiShopBottomPart::Parts{file.Get(Nodes::BuyPart), file.Get(Nodes::InfoPart), file.Get(Nodes::Unlock),
                                      file.Get(Nodes::NotAvailable), file.Get(Nodes::NotAvailableText),
                                      file.Get(Nodes::Price), file.Get(Nodes::PriceText)});
  const Engine::ScreenFile card = kit.Also(shopFile, UiSkinReveal::Table);
  auto& reveal =
      card.Get(UiSkinReveal::Nodes::Card)
          .Owner()
          .AddComponent<UiSkinReveal>(kit.Scene.Get<Engine::Tweens>(), card.Get(UiSkinReveal::Nodes::Card),
                                      card.Get(UiSkinReveal::Nodes::Text), card.Get(UiSkinReveal::Nodes::Sparkle));
  // Captures the sounds, the card and the skins service rather than the kit. The current skin is
  // read when the purchase is announced, not here, so the card shows whichever skin is current at
  // that time.
  bottom.Purchased = [&sounds = kit.Sounds, &reveal, &skins = kit.Scene.Get<SkinsService>()] {
    sounds.PlayPurchase();
    reveal.Show(skins.CurrentSkin());
  };
  return bottom;
}

// Works like BuildPage: the counter gets a function that builds one marker from its own file and
// another that arranges the row.
UiShopPagesCounter& BuildPagesCounter(const ScreenKit& kit, const Engine::ScreenFile& file, UiShopScreen& shop) {
  auto& grid = file.Get(UiShopScreen::Nodes::PagesCounter);
  return grid.Owner().AddComponent<UiShopPagesCounter>(
      shop,
      [kit](Engine::Transform& parent) -> UiShopPageCounter& {
        const Engine::ScreenFile marker = kit.Build(UiShopPageCounter::Table, parent);
        return marker.Root().AddComponent<UiShopPageCounter>(marker.Get(UiShopPageCounter::Nodes::Selected));
      },
      [&grid] { grid.Arrange(); });
}

// The unlock button while it can buy (Enter, and what a player taps next); else closing.
Engine::Button* Unlock(UiShopScreen& shop) {
  // The bottom part is made by a builder function, so the shop can be asked for it while there is
  // none.
  Engine::Button* unlock = shop.BottomPart() ? &shop.BottomPart()->UnlockButton() : nullptr;
  return Pressable(unlock) ? unlock : nullptr;
}

// Registers the shop with the stack. The second function offers only the unlock button, while the
// last one falls back to closing, so the two differ when nothing can be bought.
void StackShop(const ScreenKit& kit, UiShopScreen& shop) {
  kit.Stack.Add({"shop", [&shop] { return shop.IsShown(); }, [&shop] { return Unlock(shop); },
                 [&shop] {
                   if (shop.IsClickable()) shop.Hide(false);  // not while a purchase plays
                 },
                 [&shop]() -> Engine::Button* {
                   // With a skin that can be bought this gives the unlock button; otherwise the
                   // close button, or null while the shop is not clickable.
                   if (Engine::Button* unlock = Unlock(shop)) return unlock;
                   return shop.IsClickable() ? &shop.CloseButton() : nullptr;
                 }});
}

}  // namespace

// Loads the shop, then ties it to the two places that open it. The main menu and the result panel
// must already be bound, since both are fetched here.
void InstallShop(const ScreenKit& kit) {
  using Nodes = UiShopScreen::Nodes;
  const Engine::ScreenFile file = kit.Load(UiShopScreen::Table);
  auto& skins = kit.Scene.Get<SkinsService>();
  // The paging component is added before the shop screen because the shop's parts refer to it.
  auto& paged =
      file.Get(Nodes::Pages)
          .AddComponent<Engine::PagedView>(kit.Scene.Get<Engine::Input>(), kit.Scene.Get<Engine::EventSystem>(),
                                           Engine::RectTransform::Of(file.Get(Nodes::Content)));
  // The three builders copy the kit and the file handle, which are locals here, so the shop can
  // call them after this function has returned. The last two take the shop as an argument because
  // it is only created below, from these very parts.
  UiShopScreen::Parts parts{
      file.Get(Nodes::Close),
      file.Get(Nodes::Content).GetTransform(),
      paged,
      [kit](Engine::Transform& parent) -> UiShopSkinsPage& { return BuildPage(kit, parent); },
      [kit, file](UiShopScreen& shop) -> UiShopBottomPart& { return BuildBottom(kit, file, shop); },
      [kit, file](UiShopScreen& shop) -> UiShopPagesCounter& { return BuildPagesCounter(kit, file, shop); }};
  auto& shop = file.Root().AddComponent<UiShopScreen>(kit.Scene.Get<Engine::SignalBus>(),
                                                      kit.Scene.Get<Engine::Tweens>(), skins, std::move(parts));
  // Every skin's icon is drawn in the frames after start-up, one a frame, before the shop or
  // a chest shows it.
  for (const auto& group : skins.Catalog().Groups())
    for (const SkinData& skin : group->Skins()) Engine::Canvases::Of(kit.World).DrawAhead(skin.Icon());

  const Engine::ScreenFile menu = kit.Built<UiMainMenuScreen>();
  auto& button = menu.Get(UiMainMenuScreen::Nodes::ShopButton)
                     .Owner()
                     .AddComponent<UiShopButton>(shop, kit.Scene.Get<Engine::SignalBus>(), skins,
                                                 menu.Get(UiMainMenuScreen::Nodes::ShopButton),
                                                 menu.Get(UiMainMenuScreen::Nodes::ShopBadge));
  // Set from here because the result panel is installed before the shop exists. It opens the shop
  // first and then turns it to the first page with something to unlock.
  kit.Scene.Get<UiResultScreen>().OpenShop = [&shop] {
    shop.Show(false);
    shop.GoToFirstPageWithUnlockingAvailable();
  };
  StackShop(kit, shop);
  // Reaches the buttons that are in the shop's tree now; tiles add their own sounds in BuildTile.
  kit.ClickSounds(file.Root());
  kit.Scene.BindInstance(shop);
  kit.Scene.BindInstance(button);
}

}  // namespace Tamber::Zemrold
