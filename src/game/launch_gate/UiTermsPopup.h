#pragma once
// The long-text popup of the terms of service.
#include "engine/ui/Label.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/launch_gate/UiLongTextPopup.h"

namespace Tamber::LaunchGate {

class UiTermsPopup : public UiLongTextPopup {
 public:
  using UiLongTextPopup::UiLongTextPopup;
  void SetLongText() override { _longText.SetText(_launchGateSettings->TermsOfServiceText); }
};

}  // namespace Tamber::LaunchGate
