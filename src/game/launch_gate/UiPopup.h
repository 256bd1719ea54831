#pragma once
// One popup of the consent gate: its object's fade group gives its alpha and whether it
// catches the pointer. Showing catches the pointer at once, fades in over 0.5 s and grows
// from 0.8 to full size over 0.3 s; hiding lets the pointer through at once and fades out
// over 0.3 s. A new fade takes over from one still running.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Tamber::Engine {
class FadeGroup;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class LaunchGateSettings;
class UiLaunchGateController;

class UiPopup : public Engine::Component {
 public:
  static constexpr float ShowFadeSeconds = 0.5f;
  static constexpr float ShowGrowSeconds = 0.3f;
  static constexpr float HideFadeSeconds = 0.3f;
  static constexpr float StartScale = 0.8f;

  explicit UiPopup(Engine::Tweens& tweens) : _tweens(tweens) {}

  virtual void Init(UiLaunchGateController& uiLaunchGateController, LaunchGateSettings& launchGateSettings);
  virtual void Show();
  virtual void Hide();
  virtual void ShowAnimation();
  virtual void HideAnimation();

  /// Shown (or showing): it catches the pointer.
  bool IsShown();
  /// How far it has faded in (0 to 1).
  float Alpha();

 protected:
  Engine::FadeGroup& Group();
  /// A fade's step: the gate's shade darkens with it.
  std::function<void()> FollowedByShade();

  UiLaunchGateController* _uiLaunchGateController = nullptr;
  LaunchGateSettings* _launchGateSettings = nullptr;

 private:
  Engine::Tweens& _tweens;
  Engine::FadeGroup* _group = nullptr;  ///< found on first use, then kept
  Engine::Tween _fade;
  Engine::Tween _grow;
};

}  // namespace Tamber::LaunchGate
