#pragma once
// The in-game button that offers to skip the level for a rewarded video: invisible until
// the skip system says the offer is ready, then it pops in; a press asks for the video. It
// stays until the next level is created, also after a video that earned no reward.
#include "engine/core/ActionEvent.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/ScreenNodes.h"

namespace Tamber::Engine {
class Button;
class FadeGroup;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold::SkipLevel {
class SkipLevelSystem;
}  // namespace Tamber::Zemrold::SkipLevel

namespace Tamber::Zemrold {

struct LevelStateChangedSignal;

class UiSkipLevelButton : public Engine::Component {
 public:
  /// The nodes of ui/ingame.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::FadeGroup> Skip{"SkipLevel"};
    static constexpr Engine::ScreenPart<Engine::Button> Button{"SkipLevel/Button"};
    static constexpr Engine::ScreenPart<Engine::Button> TestAd{"TestAd"};
  };
  static const Engine::ScreenTable Table;

  static constexpr float PopInSeconds = 0.5f;

  UiSkipLevelButton(Engine::SignalBus& signalBus, SkipLevel::SkipLevelSystem& skipLevelSystem, Engine::Tweens& tweens,
                    Engine::Button& button, Engine::FadeGroup& canvasGroup)
      : _signalBus(signalBus),
        _skipLevelSystem(skipLevelSystem),
        _tweens(tweens),
        _button(button),
        _canvasGroup(canvasGroup) {}

  void HideSkip();
  void ShowSkip();
  void SkipLevel();

  Engine::Button& Button() const { return _button; }
  /// Shown: opaque and catching the pointer.
  bool IsShown() const;

 protected:
  void Start() override;

 private:
  void OnLevelStateChanged(const LevelStateChangedSignal& signal);

  Engine::SignalBus& _signalBus;
  SkipLevel::SkipLevelSystem& _skipLevelSystem;
  Engine::Tweens& _tweens;
  Engine::Button& _button;
  Engine::FadeGroup& _canvasGroup;
  Engine::ActionEvent::Connection _onSkipReady;
};

}  // namespace Tamber::Zemrold
