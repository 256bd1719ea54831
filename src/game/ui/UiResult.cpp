/*
 * Shows the result panel when a level is completed and hides it when the next one is created.
 * Level signals drive both: Next and No thanks only ask for a new level, and the panel goes when
 * the Created state is announced. Each showing picks its buttons anew and starts the confetti and
 * the entrance tweens. The caption is written on hiding, not on showing, so a pending write must
 * be finished before the panel returns.
 */
#include "game/ui/UiResult.h"

#include <cmath>
#include <random>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/UiTweens.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/progression/ChestRewards.h"
#include "game/progression/SkinsService.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

namespace {
// Confetti's own dice: how it falls must not move the seeded draws of play.
float Roll(float from, float to) {
  // Seeded once, on the first roll, and shared by all pieces, which therefore draw different
  // numbers from one sequence.
  static std::minstd_rand dice{std::random_device{}()};
  return std::uniform_real_distribution<float>(from, to)(dice);
}
}  // namespace

// Draws a new path for the piece. Turn and fading are not reset here, since Update works both out
// from the age.
void UiConfettiPiece::Restart() {
  _age = 0.0f;
  _fall = Roll(600.0f, 1000.0f);
  _drift = Roll(-180.0f, 180.0f);
  // Radians a second: roughly one to two turns. The phase starts the piece anywhere within a turn.
  _spin = Roll(6.0f, 14.0f);
  _phase = Roll(0.0f, 6.28f);
  _start = {Roll(-560.0f, 560.0f), Roll(0.0f, 260.0f)};  // the whole width, from above the top
  Engine::RectTransform::Of(Owner()).SetAnchoredPosition(_start);
}

void UiConfettiPiece::Update() {
  _age += Engine::Time::UnscaledDeltaTime();
  if (_age >= LifeSeconds) {
    Owner().SetActive(false);
    return;
  }
  Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
  // Worked out from the start and the age instead of added up by frame, so the frame rate does not
  // bend the path. A fall of 800 and a drift of 90 put the piece 800 down and 90 right after one
  // second.
  rect.SetAnchoredPosition(_start + Engine::Vec2(_drift * _age, -_fall * _age));
  rect.SetLocalScale({std::cos(_phase + _spin * _age), 1.0f});  // turning over as it falls
  if (auto* image = Owner().GetComponent<Engine::Image>()) {
    Engine::Color color = image->GetColor();
    const float life = _age / LifeSeconds;
    // The cube holds the fading back: at half its life a piece still has 0.875 of its alpha, at
    // nine tenths about 0.27.
    color.a = 1.0f - life * life * life;  // bright most of the way down, gone at the end
    image->SetColor(color);
  }
}

void UiResultConfetti::ShowRandomly() {
  for (UiConfettiPiece* piece : _confetti) {
    // Each piece waits its own 0.25 to 1 s, so they do not start as one block. The shared id lets
    // Reset cancel those still waiting.
    _tweens
        .DelayedCall(
            Roll(0.25f, 1.0f),
            [piece] {
              piece->Owner().SetActive(true);
              piece->Restart();
            },
            /*unscaled=*/true)
        .SetId(TweenId);
  }
}

void UiResultConfetti::Reset() {
  // Waiting starts go first; one left alive would switch its piece on again after the hiding
  // below.
  _tweens.Kill(TweenId);
  for (UiConfettiPiece* piece : _confetti) piece->Owner().SetActive(false);
}

void UiResultScreen::Start() {
  Hide(true);
  Own(SignalBus().Subscribe<LevelStateChangedSignal>(
      [this](const LevelStateChangedSignal& signal) { OnLevelStateChanged(signal); }));
  Ui::UiExtensions::AddSingleClickListener(_parts.NextButton, [this] { _levelController.CreateLevel(); });
  Ui::UiExtensions::AddSingleClickListener(_parts.NoThanksButton, [this] { _levelController.CreateLevel(); });
  // Once the shop has been offered, the panel falls back to plain Next, so the way to the next
  // level stays open.
  Ui::UiExtensions::AddSingleClickListener(_parts.UnlockSkinButton, [this] {
    if (OpenShop) OpenShop();
    _parts.UnlockSkinButton.Owner().SetActive(false);
    _parts.NoThanksButton.Owner().SetActive(false);
    _parts.NextButton.Owner().SetActive(true);
  });
  Ui::UiExtensions::AddSingleClickListener(_parts.ChestRoomButton, [this] {
    if (OpenChestRoom) OpenChestRoom();
    _parts.ChestRoomButton.Owner().SetActive(false);
    _parts.NextButton.Owner().SetActive(true);
  });
}

void UiResultScreen::OnLevelStateChanged(const LevelStateChangedSignal& signal) {
  if (signal.CurrentState() == LevelState::Created) Hide(false);
  if (signal.CurrentState() == LevelState::Completed) Show(false);
}

void UiResultScreen::SetCompleteText() {
  // Level numbers count from zero, so number 4 reads LEVEL 5. Adding 1LL does the sum in long
  // long, where the largest int does not overflow.
  _parts.CompleteText.SetText(_levelController.IsBonusLevel()
                                  ? std::string("<b>LEVEL COMPLETED!</b>")
                                  : "<b>LEVEL " + std::to_string(_levelController.LevelNumber() + 1LL) +
                                        "\nCOMPLETED!</b>");
}

void UiResultScreen::Hide(bool ignoreAnimation) {
  _parts.Confetti.Reset();
  UiPanel::Hide(ignoreAnimation);
  // The caption of the level just won stays while the panel fades out; the next one's is
  // written once nobody sees it.
  _caption.Kill();
  if (ignoreAnimation) {
    SetCompleteText();
    return;
  }
  // Waits exactly as long as the panel's fade, in unscaled time. An earlier wait was killed above,
  // so two hides in a row leave one write.
  _caption = _tweens.DelayedCall(FadeSeconds, [this] { SetCompleteText(); }, /*unscaled=*/true).BindTo(Owner());
}

void UiResultScreen::Show(bool ignoreAnimation) {
  // Completing the delay runs its write now; a plain kill would drop it and leave the previous
  // level's caption on show.
  if (_caption.IsActive()) _tweens.Kill(_caption, /*complete=*/true);  // a level won within the fade
  _parts.Confetti.ShowRandomly();
  if (ConfettiStarts) ConfettiStarts();
  const bool skinAffordable = _skinsService.IsAnyUnlockingAvailable();
  const bool chestRoom = _chestRoomService.IsChestRoomAvailable();
  // All four go off first, since the last showing or its clicks may have left any of them on.
  for (Engine::Button* button :
       {&_parts.NextButton, &_parts.ChestRoomButton, &_parts.UnlockSkinButton, &_parts.NoThanksButton})
    button->Owner().SetActive(false);
  // The chest room comes before an affordable skin: with both, only its button shows. With
  // neither, Next shows alone; with just the skin, its button comes with No thanks.
  if (chestRoom || !skinAffordable) {
    _parts.NextButton.Owner().SetActive(!chestRoom);
    _parts.ChestRoomButton.Owner().SetActive(chestRoom);
  } else {
    _parts.UnlockSkinButton.Owner().SetActive(true);
    Engine::GameObject& noThanks = _parts.NoThanksButton.Owner();
    noThanks.SetActive(true);
    Engine::RectTransform::Of(noThanks).SetLocalScale(Engine::Vec2(0.0f));
    // No thanks stays at zero size for 0.8 s and is full size at 1.3 s, well after the unlock
    // button.
    Engine::UiTweens::ScaleTo(_tweens, Engine::RectTransform::Of(noThanks), Engine::Vec2(1.0f), 0.5f).SetDelay(0.8f);
  }
  Engine::RectTransform& holder = Engine::RectTransform::Of(_parts.ButtonsHolder);
  // The last showing left the holder raised, so it goes back down before rising again.
  holder.SetAnchoredPosition(Engine::Vec2(0.0f));
  Engine::UiTweens::MoveAnchoredTo(_tweens, holder, {0.0f, ButtonsRise}, 0.8f);
  Engine::RectTransform& caption = Engine::RectTransform::Of(_parts.CompleteText.Owner());
  caption.SetLocalScale(Engine::Vec2(0.0f));
  Engine::UiTweens::ScaleTo(_tweens, caption, Engine::Vec2(1.0f), 0.5f).SetEase(Engine::Ease::OutBack);
  UiPanel::Show(ignoreAnimation);
}

// Gives the button that leads on, or null while the panel is hidden, even if a button is still
// switched on beneath it. No thanks is not a candidate: when it shows, the unlock button is the
// answer.
Engine::Button* UiResultScreen::Onward() {
  if (!Group().BlocksPointer()) return nullptr;
  for (Engine::Button* button : {&_parts.ChestRoomButton, &_parts.UnlockSkinButton, &_parts.NextButton})
    if (button->Owner().ActiveSelf()) return button;
  return nullptr;
}

namespace {
constexpr Engine::ScreenNode UiResultScreenNodes[] = {
    Engine::ScreenNode::Of(UiResultScreen::Nodes::Buttons),
    Engine::ScreenNode::Of(UiResultScreen::Nodes::Next),
    Engine::ScreenNode::Of(UiResultScreen::Nodes::ChestRoom),
    Engine::ScreenNode::Of(UiResultScreen::Nodes::UnlockSkin),
    Engine::ScreenNode::Of(UiResultScreen::Nodes::NoThanks),
    Engine::ScreenNode::Of(UiResultScreen::Nodes::CompleteText),
    Engine::ScreenNode::Of(UiResultScreen::Nodes::Confetti),
};
}  // namespace
const Engine::ScreenTable UiResultScreen::Table{"ui/result.json", UiResultScreenNodes};

}  // namespace Tamber::Zemrold
