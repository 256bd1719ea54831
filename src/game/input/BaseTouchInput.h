#pragma once
// Polls the primary pointer every frame and announces it as a touch (began, moved, ended),
// except while it is over the user interface.
#include "engine/context/Hooks.h"

namespace Tamber::Engine {
class Input;
class SignalBus;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class InputUiClicksChecker;

class BaseTouchInput : public Engine::ITickable {
 public:
  BaseTouchInput(const Engine::Input& input, Engine::SignalBus& signalBus, InputUiClicksChecker& uiClicksChecker)
      : _input(input), _signalBus(signalBus), _uiClicksChecker(uiClicksChecker) {}
  void Tick() override;

 private:
  const Engine::Input& _input;
  Engine::SignalBus& _signalBus;
  InputUiClicksChecker& _uiClicksChecker;
};

}  // namespace Tamber::Zemrold
