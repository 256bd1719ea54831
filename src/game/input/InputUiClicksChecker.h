#pragma once
// Tells whether a screen point lies over the user interface, so that touches on buttons and
// panels never steer the donut or start play. For this frame's pointer it reads what the
// event system marked when it routed the pointer; any other point is hit-tested.
#include "engine/core/Math.h"

namespace Tamber::Engine {
class EventSystem;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class InputUiClicksChecker {
 public:
  explicit InputUiClicksChecker(Engine::EventSystem& eventSystem) : _eventSystem(eventSystem) {}
  bool IsClickOverUi(const Engine::Vec2& clickPosition);

 private:
  Engine::EventSystem& _eventSystem;
};

}  // namespace Tamber::Zemrold
