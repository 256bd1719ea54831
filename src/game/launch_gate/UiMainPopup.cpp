/*
 * Routes the consent popup's two inputs, the text's links and the confirm button, to the gate's
 * controller, which Init must have stored before either is clicked.
 */
#include "game/launch_gate/UiMainPopup.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiTextButton.h"

namespace Tamber::LaunchGate {

void UiMainPopup::Init(UiLaunchGateController& uiLaunchGateController, LaunchGateSettings& launchGateSettings) {
  UiPopup::Init(uiLaunchGateController, launchGateSettings);
  // Both events are emptied before adding, so after a second Init a click still acts once.
  _textButton.onClick.RemoveAllListeners();
  _textButton.onClick.AddListener([this](const std::string& id) { TextClicked(id); });
  _confirmButton.OnClick().RemoveAllListeners();
  _confirmButton.OnClick().AddListener([this] { ConfirmClicked(); });
}

void UiMainPopup::TextClicked(const std::string& textId) {
  if (textId == PRIVACY_TEXT_ID) _uiLaunchGateController->OpenPrivacyPolicy();
  if (textId == TERMS_TEXT_ID) _uiLaunchGateController->OpenTermsOfService();
}

void UiMainPopup::ConfirmClicked() { _uiLaunchGateController->ConfirmTerms(); }

}  // namespace Tamber::LaunchGate
