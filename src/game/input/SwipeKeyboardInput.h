#pragma once
// Arrow keys as swipes, for desktop play.
#include "engine/context/Hooks.h"

namespace Tamber::Engine {
class Input;
class SignalBus;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class SwipeKeyboardInput : public Engine::ITickable {
 public:
  SwipeKeyboardInput(const Engine::Input& input, Engine::SignalBus& signalBus) : _input(input), _signalBus(signalBus) {}
  void Tick() override;

 private:
  const Engine::Input& _input;
  Engine::SignalBus& _signalBus;
};

}  // namespace Tamber::Zemrold
