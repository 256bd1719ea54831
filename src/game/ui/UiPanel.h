#pragma once
// A screen of the game: a canvas object whose visibility, pointer blocking and
// interactivity are its fade group's. Showing blocks the pointer at once and fades in;
// hiding stops blocking at once and fades out; either may skip the fade. A new fade takes
// over from one still running (from the alpha it reached), so a panel hidden half a second
// after it began to show ends hidden.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Tamber::Engine {
class FadeGroup;
class SignalBus;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Ui {

class UiPanel : public Engine::Component {
 public:
  static constexpr float FadeSeconds = 0.5f;

  UiPanel(Engine::SignalBus& signalBus, Engine::Tweens& tweens) : _signalBus(signalBus), _tweens(tweens) {}

  virtual void Show(bool ignoreAnimation);
  virtual void Hide(bool ignoreAnimation);
  virtual void ShowAnimation();
  virtual void HideAnimation();

  /// Whether its controls respond; a shown panel that is not clickable still swallows touches.
  bool IsClickable();
  /// Shown (or showing): it catches the pointer.
  bool IsShown();
  void SetIsClickable(bool clickable);

 protected:
  Engine::SignalBus& SignalBus() const { return _signalBus; }
  Engine::FadeGroup& Group();

 private:
  Engine::SignalBus& _signalBus;
  Engine::Tweens& _tweens;
  Engine::FadeGroup* _group = nullptr;  ///< found on first use, then kept
  Engine::Tween _fade;
};

}  // namespace Tamber::Ui
