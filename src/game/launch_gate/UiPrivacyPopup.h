#pragma once
// The long-text popup of the privacy policy.
#include "engine/ui/Label.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiLongTextPopup.h"

namespace Tamber::LaunchGate {

class UiPrivacyPopup : public UiLongTextPopup {
 public:
  using UiLongTextPopup::UiLongTextPopup;
  void SetLongText() override { _longText.SetText(_launchGateSettings->PrivacyPolicyText); }
};

}  // namespace Tamber::LaunchGate
