#pragma once
// Tells whether a screen point lies over the user interface, so that touches on buttons and
// panels never steer the donut or start play.
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Engine {
class EventSystem;
class HitArea;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class InputUiClicksChecker {
 public:
  explicit InputUiClicksChecker(const Engine::EventSystem& eventSystem);
  bool IsClickOverUi(const Engine::Vec2& clickPosition);

 private:
  const Engine::EventSystem& _eventSystem;
  std::vector<Engine::HitArea*> _raycastResults;  // reused: the query runs every held frame
};

}  // namespace Tamber::Zemrold
