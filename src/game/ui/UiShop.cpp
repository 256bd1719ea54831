/*
 * Builds the skin shop and runs a purchase from click to reveal. The screen makes one page per
 * catalog group, then the bottom part and the page markers, which both ask it for the current
 * page. A purchase picks a random locked skin, turns clicks off, plays bounces on the page, and
 * only then buys and selects the skin. Tiles, button and badge aren't updated by the buyer: they
 * redraw when the skin and diamond signals arrive, reading the state from the service and the
 * skins.
 */
#include "game/ui/UiShop.h"

#include <algorithm>
#include <string>

#include "engine/core/Guid.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/UiTweens.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinSignals.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"
#include "game/progression/SkinsService.h"
#include "game/progression/WalletSignals.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

// Keeps the address of the skin, so the skin must outlive the tile. The click is passed on whether
// or not the skin is locked; the page decides what it means.
void UiShopSkinView::Init(const SkinData& skin, std::function<void(const SkinData&)> onClicked) {
  _skin = &skin;
  _clicked = std::move(onClicked);
  // Both images get the same sprite, so locking and unlocking only has to switch the locked part.
  _parts.LockedIcon.SetSprite(skin.Icon());
  _parts.Icon.SetSprite(skin.Icon());
  Ui::UiExtensions::AddSingleClickListener(_parts.Button, [this] {
    if (_clicked && _skin) _clicked(*_skin);
  });
}

void UiShopSkinView::SetUnlocked(bool unlocked) { _parts.LockedPart.SetActive(!unlocked); }

// The marker's own active state is the record of selection; there is no separate flag to keep in
// step.
bool UiShopSkinView::IsSelected() const { return _parts.SelectedPart.ActiveSelf(); }

void UiShopSkinView::SetSelected(bool selected) {
  _parts.SelectedPart.SetActive(selected);
  // The size change takes half a second while the marker switches at once, so IsSelected is right
  // before the tile has finished growing or shrinking.
  Engine::UiTweens::ScaleTo(_tweens, Engine::RectTransform::Of(Owner()),
                            selected ? Engine::Vec2(1.4f) : Engine::Vec2(1.0f), 0.5f);
}

void UiShopSkinView::DoBounceAnimation(float duration) {
  // From its unselected size, wherever the unselecting had got to: it ends there.
  Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
  rect.SetLocalScale(Engine::Vec2(1.0f));
  // Two yoyo loops of half the duration each: with 0.5 s the tile grows to 1.3 in 0.25 s and is
  // back at 1 after 0.25 s more. The way back leads to the starting scale, which is why it is set
  // to 1 first.
  Engine::UiTweens::ScaleTo(_tweens, rect, Engine::Vec2(1.3f), duration * 0.5f).SetLoops(2, Engine::LoopType::Yoyo);
}

// Fills the page with one tile per skin of the group. Tiles and page keep pointers to the group
// and its skins, so the group must stay alive and its skins must not move in memory afterwards.
void UiShopSkinsPage::Init(SkinsGroupData& group) {
  _group = &group;
  Own(_bus.Subscribe<NewSkinSelectedSignal>([this](const NewSkinSelectedSignal&) { Refresh(); }));
  Own(_bus.Subscribe<NewSkinUnlockedSignal>([this](const NewSkinUnlockedSignal&) { Refresh(); }));
  for (const SkinData& skin : group.Skins()) {
    UiShopSkinView& tile = _makeTile(_container);
    tile.Init(skin, [this](const SkinData& s) { SelectSkin(s); });
    _skinViews.push_back(&tile);
  }
  // Laying out is optional and comes after the loop, when all tiles are in the container.
  if (_arrange) _arrange();
  Refresh();
}

void UiShopSkinsPage::Refresh() {
  const std::string& current = _skins.CurrentSkin().Id();
  for (UiShopSkinView* tile : _skinViews) {
    tile->SetSelected(tile->Skin()->Id() == current);
    tile->SetUnlocked(tile->Skin()->IsUnlocked());
  }
}

void UiShopSkinsPage::SelectSkin(const SkinData& skin) {
  // Clicks on locked skins do nothing. The tiles aren't touched here: they follow when
  // NewSkinSelectedSignal calls Refresh.
  if (skin.IsUnlocked()) _skins.SelectSkin(skin.Id());
}

// Bounces locked tiles in random order, one every BounceStep, then calls back. The skin to be won
// is deliberately left unnamed and unused, so the bounces give no hint of it.
void UiShopSkinsPage::ShowBuyingAnimation(const SkinData&, std::function<void()> onAnimationDone) {
  std::vector<UiShopSkinView*> locked;
  for (UiShopSkinView* tile : _skinViews)
    if (!tile->Skin()->IsUnlocked()) locked.push_back(tile);
  Engine::ShuffleByGuid(locked);
  const int bounces = std::min(static_cast<int>(locked.size()), MostBounces);
  // Takes the mark off the selected tile for the length of the show; the next Refresh puts it back
  // on whichever skin is current.
  for (UiShopSkinView* tile : _skinViews) tile->SetSelected(false);
  for (int k = 0; k < bounces; ++k) {
    UiShopSkinView* tile = locked[static_cast<std::size_t>(k)];
    _tweens
        .DelayedCall(
            BounceStep * static_cast<float>(k), [tile] { tile->DoBounceAnimation(0.5f); }, true)
        .BindTo(tile->Owner());
  }
  // The end comes one step after the last bounce begins: three bounces start at 0, 1 and 2 steps
  // and the callback runs at 3. With no locked tile the delay is 0.
  _tweens.DelayedCall(BounceStep * static_cast<float>(bounces), std::move(onAnimationDone), true).BindTo(Owner());
}

void UiShopBottomPart::Init() {
  Own(_bus.Subscribe<DiaomndsAmountChangedSignal>([this](const DiaomndsAmountChangedSignal&) { RefreshButton(); }));
  // A group priced 0 loses its last locked skin without a diamond changing: refresh then too.
  Own(_bus.Subscribe<NewSkinUnlockedSignal>([this](const NewSkinUnlockedSignal&) { RefreshButton(); }));
  _shop.HorizontalScroll().AddPageChangedListener([this] { UpdatePage(); });
  // The listener reports page changes only, so the page already open is read once here.
  UpdatePage();
  Ui::UiExtensions::AddSingleClickListener(_parts.UnlockButton, [this] { BuyRandomSkin(); });
}

void UiShopBottomPart::UpdatePage() {
  // With no current page the group shown last is kept.
  if (UiShopSkinsPage* page = _shop.CurrentPage()) Refresh(page->Group());
}

// Special groups show the info part in place of the buying part. A null group is remembered too,
// and makes RefreshButton and BuyRandomSkin do nothing.
void UiShopBottomPart::Refresh(SkinsGroupData* group) {
  _currentGroup = group;
  if (!group) return;
  _parts.BuyPart.SetActive(!group->IsSpecial());
  _parts.InfoPart.SetActive(group->IsSpecial());
  RefreshButton();
}

// Tells three cases apart: a skin can be unlocked now, skins are locked but can't be unlocked yet,
// or none is left. In the last case the price goes as well, since there is nothing to pay for.
void UiShopBottomPart::RefreshButton() {
  if (!_currentGroup) return;
  const bool available = _skins.IsUnlockingAvailable(_currentGroup->Index());
  const bool anyLocked = _skins.IsAnyToUnlock(_currentGroup->Index());
  // The button and the reason it is not there share a place: one shows at a time.
  _parts.UnlockButton.Owner().SetActive(available);
  _parts.UnlockButton.SetInteractable(available);
  _parts.NotAvailablePart.SetActive(!available);
  _parts.NotAvailableText.SetText(anyLocked ? "Collect more diamonds" : "Every skin here is yours");
  _parts.Price.SetActive(anyLocked);
  _parts.PriceText.SetText(std::to_string(_currentGroup->Price()));
}

void UiShopBottomPart::BuyRandomSkin() {
  UiShopSkinsPage* page = _shop.CurrentPage();
  // Availability is asked again at the click instead of trusting the button's last refresh.
  if (!_currentGroup || !page || !_skins.IsUnlockingAvailable(_currentGroup->Index())) return;
  // Clicks stay off until the callback below, so no second purchase or page change by click can
  // cut into the animation.
  _shop.SetIsClickable(false);
  const SkinData& skin = _skins.GetRandomSkinToUnlock(_currentGroup->Index());
  // The callback runs after this method has returned, so it takes its own copy of the id and not a
  // reference to the skin.
  const std::string id = skin.Id();
  page->ShowBuyingAnimation(skin, [this, id] {
    // Buying must come before selecting, since the skin is still locked until then.
    _skins.BuySkin(id);
    _skins.SelectSkin(id);
    _shop.SetIsClickable(true);
    if (Purchased) Purchased();
  });
}

// Pops the card in from 0.3 of its size, overshooting slightly, and starts fading it after
// ShownSeconds; it is gone 0.4 s later. The tweens ignore the time scale, so the reveal also plays
// while the game is slowed or paused.
void UiSkinReveal::Show(const SkinData& skin) {
  _text.SetText("NEW SKIN\n<b><size=130%>" + skin.Name() + "</size></b>");
  Engine::RectTransform& card = Engine::RectTransform::Of(_card.Owner());
  card.SetLocalScale(Engine::Vec2(0.3f));
  // An earlier reveal ended with the card at alpha 0, so it has to be made visible again.
  _card.SetAlpha(1.0f);
  Engine::UiTweens::ScaleTo(_tweens, card, Engine::Vec2(1.0f), 0.35f).SetEase(Engine::Ease::OutBack).SetUnscaled();
  Engine::UiTweens::FadeTo(_tweens, _card, 0.0f, 0.4f).SetDelay(ShownSeconds).SetUnscaled();
  Engine::Transform& sparkle = _sparkle.GetTransform();
  // Half a turn at constant speed, ending just as the fade begins.
  _tweens.LocalRotateBy(sparkle, Engine::Vec3(0, 0, 180), ShownSeconds).SetEase(Engine::Ease::Linear).SetUnscaled();
}

void UiShopPageCounter::SetSelected(bool selected) { _selectedPart.SetActive(selected); }

void UiShopPagesCounter::Init() {
  _shop.HorizontalScroll().AddPageChangedListener([this] { RefreshCounter(); });
  RefreshCounter();
}

// Adds markers until there is one per page and removes none. A marker without a page, or any
// marker when there is no current page, is shown unselected.
void UiShopPagesCounter::RefreshCounter() {
  while (_counters.size() < _shop.SkinPages().size()) _counters.push_back(&_makeMarker(Owner().GetTransform()));
  if (_arrange) _arrange();
  const UiShopSkinsPage* current = _shop.CurrentPage();
  for (std::size_t i = 0; i < _counters.size(); ++i)
    _counters[i]->SetSelected(current && i < _shop.SkinPages().size() && _shop.SkinPages()[i] == current);
}

// Order matters: the pages must all exist before the bottom part and the markers are set up,
// because their Init reads the current page and the page list.
void UiShopScreen::Start() {
  Hide(true);
  Ui::UiExtensions::AddSingleClickListener(_parts.CloseButton, [this] { Hide(false); });
  for (const auto& group : _skins.Catalog().Groups()) {
    UiShopSkinsPage& page = _parts.MakePage(_parts.PagesContainer);
    // Pages join the scroll view and _skinPages in the same order, so an index means the same page
    // in both. CurrentPage and GoToFirstPageWithUnlockingAvailable rely on that.
    _parts.HorizontalScroll.AddPage(page.Owner());
    page.Init(*group);
    _skinPages.push_back(&page);
  }
  _bottomPart = &_parts.MakeBottomPart(*this);
  _bottomPart->Init();
  _pagesCounter = &_parts.MakePagesCounter(*this);
  _pagesCounter->Init();
}

// Gives null when there are no pages or the scroll view's index is out of range, so callers must
// check.
UiShopSkinsPage* UiShopScreen::CurrentPage() const {
  const int index = _parts.HorizontalScroll.CurrentPage();
  if (_skinPages.empty() || index < 0 || index >= static_cast<int>(_skinPages.size())) return nullptr;
  return _skinPages[static_cast<std::size_t>(index)];
}

// Takes the first page in catalog order; when no group has an affordable skin the view stays where
// it is.
void UiShopScreen::GoToFirstPageWithUnlockingAvailable() {
  for (std::size_t i = 0; i < _skinPages.size(); ++i)
    if (_skins.IsUnlockingAvailable(_skinPages[i]->Group()->Index())) {
      _parts.HorizontalScroll.ChangePage(static_cast<int>(i));
      return;
    }
}

void UiShopButton::Start() {
  Ui::UiExtensions::AddSingleClickListener(_button, [this] { _shop.Show(false); });
  Own(_bus.Subscribe<DiaomndsAmountChangedSignal>(
      [this](const DiaomndsAmountChangedSignal&) { RefreshNotification(); }));
  RefreshNotification();
}

// The badge shows while any group at all has a skin that can be unlocked now, whichever page is
// open.
void UiShopButton::RefreshNotification() { _notification.SetActive(_skins.IsAnyUnlockingAvailable()); }

namespace {
constexpr Engine::ScreenNode UiShopScreenNodes[] = {
    Engine::ScreenNode::Of(UiShopScreen::Nodes::Close),        Engine::ScreenNode::Of(UiShopScreen::Nodes::Pages),
    Engine::ScreenNode::Of(UiShopScreen::Nodes::Content),      Engine::ScreenNode::Of(UiShopScreen::Nodes::Bottom),
    Engine::ScreenNode::Of(UiShopScreen::Nodes::PagesCounter),
};
}  // namespace
const Engine::ScreenTable UiShopScreen::Table{"ui/shop.json", UiShopScreenNodes};

namespace {
// Shares ui/shop.json with the shop screen and the reveal; each table names only the nodes its own
// class uses.
constexpr Engine::ScreenNode UiShopBottomPartNodes[] = {
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::BuyPart),
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::InfoPart),
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::Unlock),
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::NotAvailable),
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::NotAvailableText),
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::Price),
    Engine::ScreenNode::Of(UiShopBottomPart::Nodes::PriceText),
};
}  // namespace
const Engine::ScreenTable UiShopBottomPart::Table{"ui/shop.json", UiShopBottomPartNodes};

namespace {
constexpr Engine::ScreenNode UiSkinRevealNodes[] = {
    Engine::ScreenNode::Of(UiSkinReveal::Nodes::Card),
    Engine::ScreenNode::Of(UiSkinReveal::Nodes::Text),
    Engine::ScreenNode::Of(UiSkinReveal::Nodes::Sparkle),
};
}  // namespace
const Engine::ScreenTable UiSkinReveal::Table{"ui/shop.json", UiSkinRevealNodes};

namespace {
// Pages, tiles and markers come from files of their own, because the shop makes as many of them as
// the catalog needs.
constexpr Engine::ScreenNode UiShopSkinsPageNodes[] = {
    Engine::ScreenNode::Of(UiShopSkinsPage::Nodes::Skins),
};
}  // namespace
const Engine::ScreenTable UiShopSkinsPage::Table{"ui/shop_page.json", UiShopSkinsPageNodes};

namespace {
constexpr Engine::ScreenNode UiShopSkinViewNodes[] = {
    Engine::ScreenNode::Of(UiShopSkinView::Nodes::Button),     Engine::ScreenNode::Of(UiShopSkinView::Nodes::Icon),
    Engine::ScreenNode::Of(UiShopSkinView::Nodes::LockedIcon), Engine::ScreenNode::Of(UiShopSkinView::Nodes::Locked),
    Engine::ScreenNode::Of(UiShopSkinView::Nodes::Selected),
};
}  // namespace
const Engine::ScreenTable UiShopSkinView::Table{"ui/shop_tile.json", UiShopSkinViewNodes};

namespace {
constexpr Engine::ScreenNode UiShopPageCounterNodes[] = {
    Engine::ScreenNode::Of(UiShopPageCounter::Nodes::Selected),
};
}  // namespace
const Engine::ScreenTable UiShopPageCounter::Table{"ui/shop_marker.json", UiShopPageCounterNodes};

}  // namespace Tamber::Zemrold
