/*
 * Runs the chest room from the click on a chest to its prize. The screen builds its chests and
 * keys once, at start, and each showing deals a new list of rewards to the chests by index. A
 * click spends a key at once, while the reward is credited only when the chest's opening delay
 * calls back; one counter for each of these moments decides when the confirm button appears.
 * Chests point into the screen's reward list, so it must not change until the next showing deals
 * again.
 */
#include "game/ui/UiChestRoom.h"

#include <string>

#include "engine/core/Overloaded.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/UiTweens.h"
#include "game/progression/ChestRewards.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

void UiKeyView::SetEmpty(bool empty) {
  _keyIcon.SetActive(!empty);
  _isEmpty = empty;
}

void UiChestView::DiamondsRewardView::SetAmount(int amount) { AmountText.SetText(std::to_string(amount)); }

void UiChestView::Start() {
  Ui::UiExtensions::AddSingleClickListener(_button, [this] {
    if (OnClicked) OnClicked(*this);
  });
}

// Closes the chest and hides both prizes but leaves the reward pointer alone; SetReward replaces
// that.
void UiChestView::Reset() {
  _isOpen = false;
  _animator.SetTrigger("wait");
  _diamondsReward.Parent.SetActive(false);
  _skinReward.Parent.SetActive(false);
}

void UiChestView::SetReward(const ChestReward* reward) {
  Reset();
  // Borrowed, not copied: the caller's reward must stay in place until the next SetReward. Null
  // means a chest without a prize, which ChestClicked refuses to open.
  _reward = reward;
  // Filled now, shown only once the chest opens: a closed chest gives nothing away.
  if (!reward) return;
  std::visit(Overloaded{[this](const DiamondsReward& diamonds) { _diamondsReward.SetAmount(diamonds.Amount); },
                        [this](const SkinReward& skin) { _skinReward.Picture.SetSprite(skin.Data.Icon()); }},
             *reward);
}

void UiChestView::ShowOpenAnimation(std::function<void()> done) {
  // Reset set the wait trigger; it is withdrawn first so that the two triggers are not left set
  // together.
  _animator.ResetTrigger("wait");
  _animator.SetTrigger("open");
  // Both delays count from the click in unscaled time, so a slowed or stopped game clock does not
  // hold them up. The prize appears at 0.15 s and grows for 0.5 s, so it settles at 0.65 s, a
  // little after the callback at 0.5 s has credited it.
  _tweens.DelayedCall(PrizeSeconds, [this] { PopPrize(); }, /*unscaled=*/true).BindTo(Owner());
  _tweens.DelayedCall(OpenSeconds, std::move(done), /*unscaled=*/true).BindTo(Owner());
}

void UiChestView::PopPrize() {
  if (!_reward) return;
  Engine::GameObject& prize = std::holds_alternative<DiamondsReward>(*_reward) ? _diamondsReward.Parent
                                                                                : _skinReward.Parent;
  prize.SetActive(true);
  Engine::RectTransform& rect = Engine::RectTransform::Of(prize);
  rect.SetLocalScale(Engine::Vec2(0.2f));
  Engine::UiTweens::ScaleTo(_tweens, rect, Engine::Vec2(1.0f), OpenSeconds).SetEase(Engine::Ease::OutBack).SetUnscaled();
}

UiChestRoomScreen::UiChestRoomScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, ChestRoomService& chestRoomService,
                                     Parts parts)
    : UiPanel(bus, tweens), _tweens(tweens), _chestRoomService(chestRoomService), _parts(std::move(parts)) {}

UiChestRoomScreen::~UiChestRoomScreen() = default;

void UiChestRoomScreen::Start() {
  Hide(true);
  for (int i = 0; i < _chestRoomService.ChestsCount(); ++i) {
    // The screen keeps only a pointer, so whoever built the chest must keep it alive as long as
    // the screen uses it.
    UiChestView& chest = _parts.MakeChest(_parts.ChestsContainer);
    chest.OnClicked = [this](UiChestView& clicked) { ChestClicked(clicked); };
    _allChests.push_back(&chest);
  }
  for (int i = 0; i < _chestRoomService.RequiredKeys(); ++i)
    _allKeys.push_back(&_parts.MakeKey(_parts.KeysContainer.GetTransform()));
  // Arranging comes after both loops, when every chest and key is in its container.
  if (_parts.ArrangeChests) _parts.ArrangeChests();
  if (_parts.ArrangeKeys) _parts.ArrangeKeys();
  Ui::UiExtensions::AddSingleClickListener(_parts.ConfirmButton, [this] { Hide(false); });
}

bool UiChestRoomScreen::IsOpeningLeft() const { return _openedChests < _chestRoomService.RequiredKeys(); }

void UiChestRoomScreen::Show(bool ignoreAnimation) {
  UiPanel::Show(ignoreAnimation);
  // Undoes the shrinking to nothing that ended the last showing.
  Engine::RectTransform::Of(_parts.KeysContainer).SetLocalScale(Engine::Vec2(1.0f));
  _parts.ConfirmButton.Owner().SetActive(false);
  _openedChests = _creditedChests = 0;
  ShowWallet();
  for (Engine::Transform* piece : _parts.Flyers.GetTransform().Children()) piece->Owner().SetActive(false);
  // Assigning the list makes the chests' old pointers stale, so the loop below gives every chest a
  // new one. With 9 chests and 8 rewards, the last chest gets null.
  _rewards = _chestRoomService.GetRewards();
  for (std::size_t i = 0; i < _allChests.size(); ++i) {
    _allChests[i]->Reset();
    _allChests[i]->SetReward(i < _rewards.size() ? &_rewards[i] : nullptr);
  }
  const SkinReward* best = nullptr;
  // The first skin in the list wins. The assignment inside the test matters: a diamonds reward
  // sets the pointer to null, so a list without skins ends with none and the title is shown
  // instead.
  for (const ChestReward& reward : _rewards)
    if ((best = std::get_if<SkinReward>(&reward))) break;
  _parts.TitleObject.SetActive(!best);
  _parts.BestRewardPart.SetActive(best != nullptr);
  if (best) _parts.BestRewardIcon.SetSprite(best->Data.Icon());
  for (UiKeyView* key : _allKeys) key->SetEmpty(false);
}

void UiChestRoomScreen::ChestClicked(UiChestView& chestView) {
  // Refuses a click when the keys are spent, the chest is already open or it holds no prize.
  // Nothing has been counted yet, so a refused click costs no key.
  if (!IsOpeningLeft() || chestView.IsOpen() || !chestView.Reward()) return;
  ++_openedChests;  // counted at the click: quick clicks never open more chests than keys
  chestView.SetIsOpen(true);
  for (UiKeyView* key : _allKeys)
    if (!key->IsEmpty()) {
      key->SetEmpty(true);
      break;
    }
  if (ChestOpening) ChestOpening();
  chestView.ShowOpenAnimation([this, &chestView] { Credit(chestView); });
}

// The service is told first, so that the wallet amount read below is the one after the opening.
// The counter goes up before ShowConfirmIfNeeded, which compares it.
void UiChestRoomScreen::Credit(UiChestView& chest) {
  _chestRoomService.OpenChest(chest.Reward());
  ++_creditedChests;
  if (const auto* diamonds = std::get_if<DiamondsReward>(chest.Reward())) FlyDiamonds(chest, diamonds->Amount);
  ShowWallet();
  ShowConfirmIfNeeded();
}

void UiChestRoomScreen::ShowWallet() {
  if (_parts.Diamonds) _parts.WalletAmount.SetText(std::to_string(_parts.Diamonds()));
}

void UiChestRoomScreen::FlyDiamonds(const UiChestView& chest, int amount) {
  // The flyers' parent has a size in reference units: its picture's width over it is the
  // canvas's scale, for turning window pixels back into anchored positions.
  Engine::RectTransform& flyers = Engine::RectTransform::Of(_parts.Flyers);
  // A picture 540 pixels wide for 1080 units gives a scale of 0.5, so a distance of 100 pixels
  // becomes 200 units. Both lower bounds keep the divisions from meeting zero.
  const float scale = flyers.Screen().Size().x / std::max(flyers.SizeDelta().x, 1.0f);
  const auto local = [&](const Engine::GameObject& node) {
    return (Engine::RectTransform::Of(const_cast<Engine::GameObject&>(node)).Screen().Center() -
            flyers.Screen().Center()) /
           std::max(scale, 1e-3f);
  };
  const Engine::Vec2 from = local(chest.Owner()), to = local(_parts.WalletIcon);
  const auto& pieces = _parts.Flyers.GetTransform().Children();
  // One picture for every five diamonds, at least one and no more than there are: with 8 pictures,
  // 3 diamonds send 1, 25 send 5 and 100 send 8.
  const std::size_t count = std::min<std::size_t>(pieces.size(), static_cast<std::size_t>(std::max(1, amount / 5)));
  for (std::size_t i = 0; i < count; ++i) {
    Engine::GameObject& piece = pieces[i]->Owner();
    Engine::RectTransform& rect = Engine::RectTransform::Of(piece);
    piece.SetActive(true);
    // Start points cycle through 30 units left, the centre and 30 right, so neighbours do not
    // leave as one picture.
    rect.SetAnchoredPosition(from + Engine::Vec2(static_cast<float>(i % 3) * 30.0f - 30.0f, 0.0f));
    // Each picture leaves 0.06 s after the one before: of five, the last sets off at 0.24 s and
    // lands at 0.84 s.
    Engine::UiTweens::MoveAnchoredTo(_tweens, rect, to, FlightSeconds)
        .SetEase(Engine::Ease::InSine)
        .SetDelay(0.06f * static_cast<float>(i))
        .SetUnscaled()
        .OnComplete([&piece] { piece.SetActive(false); });
  }
}

// Called after every credit. With three keys spent in quick clicks, the first credit finds 3
// opened and 1 credited and returns; the third finds them equal and goes on.
void UiChestRoomScreen::ShowConfirmIfNeeded() {
  // Once, when the last prize taken is given: quick clicks count at the click, prizes later.
  if (IsOpeningLeft() || _creditedChests != _openedChests || _parts.ConfirmButton.Owner().ActiveSelf()) return;
  Engine::UiTweens::ScaleTo(_tweens, Engine::RectTransform::Of(_parts.KeysContainer), Engine::Vec2(0.0f), 0.3f);
  Engine::GameObject& confirm = _parts.ConfirmButton.Owner();
  confirm.SetActive(true);
  Engine::RectTransform::Of(confirm).SetLocalScale(Engine::Vec2(0.0f));
  Engine::UiTweens::ScaleTo(_tweens, Engine::RectTransform::Of(confirm), Engine::Vec2(1.0f), 0.5f)
      .SetEase(Engine::Ease::OutBack);
}

namespace {
// ScreenTables tells tables apart by the address of their node array, so each screen needs an
// array of its own that lives as long as its table.
constexpr Engine::ScreenNode UiChestRoomScreenNodes[] = {
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::Chests),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::Title),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::BestReward),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::BestRewardIcon),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::Keys),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::Confirm),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::WalletIcon),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::WalletAmount),
    Engine::ScreenNode::Of(UiChestRoomScreen::Nodes::Flyers),
};
}  // namespace
const Engine::ScreenTable UiChestRoomScreen::Table{"ui/chest_room.json", UiChestRoomScreenNodes};

namespace {
constexpr Engine::ScreenNode UiChestViewNodes[] = {
    Engine::ScreenNode::Of(UiChestView::Nodes::Animator), Engine::ScreenNode::Of(UiChestView::Nodes::Button),
    Engine::ScreenNode::Of(UiChestView::Nodes::Diamonds), Engine::ScreenNode::Of(UiChestView::Nodes::DiamondsAmount),
    Engine::ScreenNode::Of(UiChestView::Nodes::Skin),     Engine::ScreenNode::Of(UiChestView::Nodes::SkinIcon),
};
}  // namespace
const Engine::ScreenTable UiChestView::Table{"ui/chest.json", UiChestViewNodes};

namespace {
constexpr Engine::ScreenNode UiKeyViewNodes[] = {
    Engine::ScreenNode::Of(UiKeyView::Nodes::Key),
};
}  // namespace
const Engine::ScreenTable UiKeyView::Table{"ui/key_slot.json", UiKeyViewNodes};

}  // namespace Tamber::Zemrold
