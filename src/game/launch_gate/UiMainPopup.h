#pragma once
// The consent popup: a short text whose links "privacy" and "terms" open the two
// documents, and the button that confirms both.
#include "game/launch_gate/UiPopup.h"

namespace Tamber::Engine {
class Button;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class UiTextButton;

class UiMainPopup : public UiPopup {
 public:
  static constexpr const char* PRIVACY_TEXT_ID = "privacy";
  static constexpr const char* TERMS_TEXT_ID = "terms";

  UiMainPopup(Engine::Tweens& tweens, UiTextButton& textButton, Engine::Button& confirmButton)
      : UiPopup(tweens), _textButton(textButton), _confirmButton(confirmButton) {}

  void Init(UiLaunchGateController& uiLaunchGateController, LaunchGateSettings& launchGateSettings) override;
  /// "privacy" opens the privacy policy, "terms" the terms; any other id is ignored.
  void TextClicked(const std::string& textId);
  void ConfirmClicked();

  UiTextButton& TextButton() const { return _textButton; }
  Engine::Button& ConfirmButton() const { return _confirmButton; }

 private:
  UiTextButton& _textButton;
  Engine::Button& _confirmButton;
};

}  // namespace Tamber::LaunchGate
