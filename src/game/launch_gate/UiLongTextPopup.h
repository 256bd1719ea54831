#pragma once
// A popup that shows one long downloaded text in a vertical scroll view, with a close
// button that leads back. The text goes into the label unchanged, so its markup is drawn,
// within the label's caps on length and nesting.
#include "game/launch_gate/UiPopup.h"

namespace Tamber::Engine {
class Button;
class Label;
class VerticalScrollView;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class UiLongTextPopup : public UiPopup {
 public:
  UiLongTextPopup(Engine::Tweens& tweens, Engine::Button& closeButton, Engine::Label& longText,
                  Engine::VerticalScrollView* scroll = nullptr)
      : UiPopup(tweens), _closeButton(closeButton), _longText(longText), _scroll(scroll) {}

  void Init(UiLaunchGateController& uiLaunchGateController, LaunchGateSettings& launchGateSettings) override;
  /// Shows, with its text from the top.
  void Show() override;
  virtual void CloseClicked();
  virtual void SetLongText() = 0;

  Engine::Button& CloseButton() const { return _closeButton; }
  Engine::Label& LongText() const { return _longText; }

 protected:
  Engine::Button& _closeButton;
  Engine::Label& _longText;

 private:
  Engine::VerticalScrollView* _scroll;
};

}  // namespace Tamber::LaunchGate
