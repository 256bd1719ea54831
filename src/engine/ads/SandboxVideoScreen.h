#pragma once
// The sandbox network's video: a panel over the whole window on a canvas of its own, above
// every screen, with the seconds left and a close button. Hidden (its object inactive) while
// no video plays; while shown it catches every touch, so none reaches the game.
#include <functional>

#include "engine/ads/IVideoScreen.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScreenNodes.h"

namespace Tamber::Engine {
class Button;
class Label;
}  // namespace Tamber::Engine

namespace Tamber::Ads {

class SandboxVideoScreen : public Engine::Component, public IVideoScreen {
 public:
  /// The nodes of ui/ad_video.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Label> Countdown{"Countdown"};
    static constexpr Engine::ScreenPart<Engine::Button> Close{"Close"};
  };
  static const Engine::ScreenTable Table;

  SandboxVideoScreen(Engine::Label& countdown, Engine::Button& closeButton)
      : _countdown(countdown), _closeButton(closeButton) {}

  void Open(std::function<void()> close) override;
  void ShowRemaining(int seconds) override;
  void Close() override;

  Engine::Button& CloseButton() const { return _closeButton; }
  Engine::Label& Countdown() const { return _countdown; }

 protected:
  void Awake() override;

 private:
  Engine::Label& _countdown;
  Engine::Button& _closeButton;
};

}  // namespace Tamber::Ads
