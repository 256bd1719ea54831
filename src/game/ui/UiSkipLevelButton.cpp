/*
 * Switches one fade group between hidden and shown on two outside events: the skip system's ready
 * event shows it, and a level reaching the Created state hides it. A press is only passed on to
 * the skip system and changes nothing on screen here.
 */
#include "game/ui/UiSkipLevelButton.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFile.h"
#include "engine/ui/UiTweens.h"
#include "game/level/LevelSignals.h"
#include "game/level/SkipLevelSystem.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

// Hides first, so nothing shows before the first ready event. The ready connection is kept in a
// member and the bus subscription through Own.
void UiSkipLevelButton::Start() {
  HideSkip();
  Ui::UiExtensions::AddSingleClickListener(_button, [this] { SkipLevel(); });
  _onSkipReady = _skipLevelSystem.OnSkipReady.Add([this] { ShowSkip(); });
  Own(_signalBus.Subscribe<LevelStateChangedSignal>(
      [this](const LevelStateChangedSignal& signal) { OnLevelStateChanged(signal); }));
}

void UiSkipLevelButton::HideSkip() {
  _canvasGroup.SetAlpha(0.0f);
  // Alpha zero alone would leave an unseen button still catching presses.
  _canvasGroup.SetBlocksPointer(false);
}

void UiSkipLevelButton::ShowSkip() {
  _canvasGroup.SetAlpha(1.0f);
  _canvasGroup.SetBlocksPointer(true);
  Engine::RectTransform& rect = Engine::RectTransform::Of(_button.Owner());
  // From zero on each showing, so a repeated offer pops in again; OutBack overshoots full size
  // before settling.
  rect.SetLocalScale(Engine::Vec2(0.0f));
  Engine::UiTweens::ScaleTo(_tweens, rect, Engine::Vec2(1.0f), PopInSeconds).SetEase(Engine::Ease::OutBack);
}

void UiSkipLevelButton::SkipLevel() { _skipLevelSystem.SkipLevelForAd(); }

bool UiSkipLevelButton::IsShown() const { return _canvasGroup.Alpha() >= 1.0f && _canvasGroup.BlocksPointer(); }

void UiSkipLevelButton::OnLevelStateChanged(const LevelStateChangedSignal& signal) {
  if (signal.CurrentState() == LevelState::Created) HideSkip();
}

namespace {
constexpr Engine::ScreenNode UiSkipLevelButtonNodes[] = {
    Engine::ScreenNode::Of(UiSkipLevelButton::Nodes::Skip),
    Engine::ScreenNode::Of(UiSkipLevelButton::Nodes::Button),
    Engine::ScreenNode::Of(UiSkipLevelButton::Nodes::TestAd),
};
}  // namespace
const Engine::ScreenTable UiSkipLevelButton::Table{"ui/ingame.json", UiSkipLevelButtonNodes};

}  // namespace Tamber::Zemrold
