#pragma once
// Arrow keys as swipes, for desktop play; not while a control of the interface claims them
// (a scroll view of the consent texts).
#include "engine/context/Hooks.h"

namespace Tamber::Engine {
class EventSystem;
class Input;
class SignalBus;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class SwipeKeyboardInput : public Engine::ITickable {
 public:
  SwipeKeyboardInput(const Engine::Input& input, Engine::SignalBus& signalBus,
                     const Engine::EventSystem* events = nullptr)
      : _input(input), _signalBus(signalBus), _events(events) {}
  void Tick() override;

 private:
  const Engine::Input& _input;
  Engine::SignalBus& _signalBus;
  const Engine::EventSystem* _events;
};

}  // namespace Tamber::Zemrold
