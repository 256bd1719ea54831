/*
 * Hands the close click to the gate's controller and, on each showing, has the subclass fill the
 * label before scrolling to the top.
 */
#include "game/launch_gate/UiLongTextPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/VerticalScrollView.h"
#include "game/launch_gate/UiLaunchGateController.h"

namespace Tamber::LaunchGate {

void UiLongTextPopup::Init(UiLaunchGateController& uiLaunchGateController, LaunchGateSettings& launchGateSettings) {
  UiPopup::Init(uiLaunchGateController, launchGateSettings);
  // Dropping earlier listeners keeps a repeated Init from closing twice per click.
  _closeButton.OnClick().RemoveAllListeners();
  _closeButton.OnClick().AddListener([this] { CloseClicked(); });
}

void UiLongTextPopup::Show() {
  UiPopup::Show();
  SetLongText();
  if (_scroll) _scroll->ScrollTo(0.0f);
}

void UiLongTextPopup::CloseClicked() { _uiLaunchGateController->CloseLongText(); }

}  // namespace Tamber::LaunchGate
