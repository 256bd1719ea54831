/*
 * Connects level, diamond and key signals to the screens around play. Signals report later changes
 * only, so the Start methods that subscribe also draw the current state once. Created brings up
 * both the in-game bar and the main menu, Playing hides the menu, and Completed hides the bar. The
 * counters use a signal merely as a cue and read the amount from their service again. The tables
 * at the end tie each screen file to the nodes the code works with.
 */
#include "game/ui/UiScreens.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapSignals.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/WalletSignals.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

// The restart button stays hidden until a regular level is in play, so Start switches it off
// before any signal can arrive.
void UiIngameScreen::Start() {
  _restartButton.Owner().SetActive(false);
  Own(SignalBus().Subscribe<LevelStateChangedSignal>(
      [this](const LevelStateChangedSignal& signal) { OnLevelStateChanged(signal); }));
  Ui::UiExtensions::AddSingleClickListener(_restartButton, [this] {
    // Restarted is set before the level is built again. This screen does nothing on Restarted
    // itself; its caption and button are reset when Created comes.
    _levelController.SetLevelState(LevelState::Restarted);
    _levelController.CreateLevel();
  });
  SetLevelNumber();
}

void UiIngameScreen::SetLevelNumber() {
  // The level number counts from zero, so 0 reads "LEVEL 1". Adding 1LL does the sum in 64 bits,
  // which keeps the largest 32-bit number from overflowing.
  _levelText.SetText(_levelController.IsBonusLevel() ? std::string("DIAMOND\nRUSH!")
                                                     : "LEVEL " + std::to_string(_levelController.LevelNumber() + 1LL));
}

void UiIngameScreen::OnLevelStateChanged(const LevelStateChangedSignal& signal) {
  switch (signal.CurrentState()) {
    case LevelState::Created:
      SetLevelNumber();
      Show(false);
      _restartButton.Owner().SetActive(false);
      break;
    case LevelState::Playing:
      // A bonus level offers no restart, so the button stays hidden there even during play.
      _restartButton.Owner().SetActive(!_levelController.IsBonusLevel());
      break;
    case LevelState::Completed:
      Hide(true);
      break;
    case LevelState::Restarted:
      break;
  }
}

void UiOverlayScreen::Start() {
  UpdateDiamondsText();
  Own(SignalBus().Subscribe<DiaomndsAmountChangedSignal>(
      [this](const DiaomndsAmountChangedSignal&) { UpdateDiamondsText(); }));
  // A collected diamond's flight ends at the counter.
  Own(SignalBus().Subscribe<DiamondArrivedSignal>([this](const DiamondArrivedSignal&) { DoDiamondShake(); }));
}

void UiOverlayScreen::UpdateDiamondsText() { _diamondsText.SetText(std::to_string(_diamondsService.Amount())); }

void UiOverlayScreen::DoDiamondShake() {
  Engine::RectTransform& rect = Engine::RectTransform::Of(_icon);
  // The tween works on three axes but the icon's scale has two, so the getter adds a z of 1 and
  // the setter drops it.
  _tweens
      .Shake([&rect] { return Engine::Vec3(rect.LocalScale(), 1.0f); },
             [&rect](const Engine::Vec3& scale) {
               rect.SetLocalScale({scale.x, scale.y});
             },
             ShakeSeconds, Engine::Vec3(ShakeStrength), ShakeVibrato)
      .OnComplete([&rect] {
        // Sets the fixed size 1 instead of a remembered one, because a shake begun during another
        // may have started from a jittered scale.
        rect.SetLocalScale({1.0f, 1.0f});
      });
}

void UiKeysCounter::Start() {
  for (int i = 0; i < _slots; ++i) _activeKeys.push_back(&_makeSlot(_row.Owner().GetTransform()));
  // The row is laid out once, after all its slots exist.
  _row.Arrange();
  Own(_bus.Subscribe<KeysAmountChangedSignal>([this](const KeysAmountChangedSignal&) { RefreshCounter(); }));
  RefreshCounter();
}

void UiKeysCounter::RefreshCounter() {
  const int keys = _keysService.Amount();
  // Slots fill in the order they were made: with 2 keys, slots 0 and 1 show theirs and the rest
  // stay empty. More keys than slots simply light every slot.
  for (std::size_t i = 0; i < _activeKeys.size(); ++i) _activeKeys[i]->SetActive(static_cast<int>(i) < keys);
}

void UiMainMenuScreen::ShowHint() {
  _hint.SetText(_levelController.IsBonusLevel() ? BonusHint : RegularHint);
}

void UiMainMenuScreen::Start() {
  ShowHint();
  Own(SignalBus().Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& signal) {
    if (signal.CurrentState() == LevelState::Created) {
      // The hint is set before the menu shows, since the new level may be of the other kind.
      ShowHint();
      Show(false);
    }
    if (signal.CurrentState() == LevelState::Playing) Hide(false);
  }));
}

void UiModeSelectionScreen::Start() {
  // Starts closed, with the animation skipped so that the panel isn't seen closing.
  Hide(true);
  Ui::UiExtensions::AddSingleClickListener(_closeButton, [this] { Hide(false); });
}

void UiModeSelectionButton::Start() {
  Ui::UiExtensions::AddSingleClickListener(_button, [this] { _modeSelectionScreen.Show(false); });
}

namespace {
constexpr Engine::ScreenNode UiIngameScreenNodes[] = {
    Engine::ScreenNode::Of(UiIngameScreen::Nodes::LevelText),
    Engine::ScreenNode::Of(UiIngameScreen::Nodes::Restart),
};
}  // namespace
const Engine::ScreenTable UiIngameScreen::Table{"ui/ingame.json", UiIngameScreenNodes};

namespace {
constexpr Engine::ScreenNode UiOverlayScreenNodes[] = {
    Engine::ScreenNode::Of(UiOverlayScreen::Nodes::DiamondIcon),
    Engine::ScreenNode::Of(UiOverlayScreen::Nodes::DiamondsText),
};
}  // namespace
const Engine::ScreenTable UiOverlayScreen::Table{"ui/overlay.json", UiOverlayScreenNodes};

namespace {
constexpr Engine::ScreenNode UiKeysCounterNodes[] = {
    Engine::ScreenNode::Of(UiKeysCounter::Nodes::Slots),
};
// Slots have a table of their own because their file is built once per slot, while the row's file
// holds only the place they go.
constexpr Engine::ScreenNode UiKeysCounterSlotNodes[] = {
    Engine::ScreenNode::Of(UiKeysCounter::SlotNodes::Key),
};
}  // namespace
const Engine::ScreenTable UiKeysCounter::Table{"ui/keys.json", UiKeysCounterNodes};
const Engine::ScreenTable UiKeysCounter::SlotTable{"ui/hud_key.json", UiKeysCounterSlotNodes};

namespace {
constexpr Engine::ScreenNode UiMainMenuScreenNodes[] = {
    Engine::ScreenNode::Of(UiMainMenuScreen::Nodes::ModesButton),
    Engine::ScreenNode::Of(UiMainMenuScreen::Nodes::ShopButton),
    Engine::ScreenNode::Of(UiMainMenuScreen::Nodes::ShopBadge),
    Engine::ScreenNode::Of(UiMainMenuScreen::Nodes::SettingsButton),
    Engine::ScreenNode::Of(UiMainMenuScreen::Nodes::Hint),
};
}  // namespace
const Engine::ScreenTable UiMainMenuScreen::Table{"ui/main_menu.json", UiMainMenuScreenNodes};

namespace {
constexpr Engine::ScreenNode UiModeSelectionScreenNodes[] = {
    Engine::ScreenNode::Of(UiModeSelectionScreen::Nodes::Close),
};
}  // namespace
const Engine::ScreenTable UiModeSelectionScreen::Table{"ui/mode_selection.json", UiModeSelectionScreenNodes};

}  // namespace Tamber::Zemrold
