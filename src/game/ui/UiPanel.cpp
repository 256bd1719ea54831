/*
 * Shows and hides a panel through the fade group on its own object. Blocking the pointer doubles
 * as the shown state and changes at once, while the alpha may take FadeSeconds to follow.
 */
#include "game/ui/UiPanel.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiTweens.h"

namespace Tamber::Ui {

Engine::FadeGroup& UiPanel::Group() {
  if (!_group) _group = Owner().GetComponent<Engine::FadeGroup>();
  if (!_group) throw std::logic_error("the panel \"" + Owner().Name() + "\" has no fade group");
  return *_group;
}

void UiPanel::Show(bool ignoreAnimation) {
  Group().SetBlocksPointer(true);
  // Stopped on the instant path too: a fade still running would go on to overwrite the alpha set
  // below.
  _fade.Kill();
  if (ignoreAnimation) {
    Group().SetAlpha(1.0f);
    return;
  }
  ShowAnimation();
}

void UiPanel::Hide(bool ignoreAnimation) {
  Group().SetBlocksPointer(false);
  _fade.Kill();
  if (ignoreAnimation) {
    Group().SetAlpha(0.0f);
    return;
  }
  HideAnimation();
}

void UiPanel::ShowAnimation() { _fade = Engine::UiTweens::FadeTo(_tweens, Group(), 1.0f, FadeSeconds).BindTo(Owner()); }
void UiPanel::HideAnimation() { _fade = Engine::UiTweens::FadeTo(_tweens, Group(), 0.0f, FadeSeconds).BindTo(Owner()); }

bool UiPanel::IsShown() { return Group().BlocksPointer(); }
bool UiPanel::IsClickable() { return Group().Interactable(); }
void UiPanel::SetIsClickable(bool clickable) { Group().SetInteractable(clickable); }

}  // namespace Tamber::Ui
