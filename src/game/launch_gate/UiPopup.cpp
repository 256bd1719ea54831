/*
 * Runs a popup's fades and growth on its object's fade group. Show and Hide switch pointer
 * blocking before they start the animation, so IsShown already gives the new state while Alpha is
 * still on its way, and each fade step calls the controller to work out the shared shade again.
 */
#include "game/launch_gate/UiPopup.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/launch_gate/UiLaunchGateController.h"

namespace Tamber::LaunchGate {

Engine::FadeGroup& UiPopup::Group() {
  // The lookup waits for the first use and its result is kept; an object without a fade group
  // throws here, whichever method asked first.
  if (!_group) _group = Owner().GetComponent<Engine::FadeGroup>();
  if (!_group) throw std::logic_error("the popup \"" + Owner().Name() + "\" has no fade group");
  return *_group;
}

void UiPopup::Init(UiLaunchGateController& uiLaunchGateController, LaunchGateSettings& launchGateSettings) {
  _uiLaunchGateController = &uiLaunchGateController;
  _launchGateSettings = &launchGateSettings;
}

void UiPopup::Show() {
  Group().SetBlocksPointer(true);
  ShowAnimation();
}

void UiPopup::Hide() {
  Group().SetBlocksPointer(false);
  HideAnimation();
}

void UiPopup::ShowAnimation() {
  _fade.Kill();
  _fade = Engine::UiTweens::FadeTo(_tweens, Group(), 1.0f, ShowFadeSeconds).BindTo(Owner()).OnUpdate(FollowedByShade());
  Engine::RectTransform& rect = Engine::RectTransform::Of(Owner());
  _grow.Kill();
  rect.SetLocalScale(Engine::Vec2(StartScale));
  _grow = Engine::UiTweens::ScaleTo(_tweens, rect, Engine::Vec2(1.0f), ShowGrowSeconds);
}

void UiPopup::HideAnimation() {
  _fade.Kill();
  _fade = Engine::UiTweens::FadeTo(_tweens, Group(), 0.0f, HideFadeSeconds).BindTo(Owner()).OnUpdate(FollowedByShade());
}

bool UiPopup::IsShown() { return Group().BlocksPointer(); }

float UiPopup::Alpha() { return Group().Alpha(); }

// Until Init has stored the controller, a fade changes the popup alone.
std::function<void()> UiPopup::FollowedByShade() {
  return [this] {
    if (_uiLaunchGateController) _uiLaunchGateController->FollowPopups();
  };
}

}  // namespace Tamber::LaunchGate
