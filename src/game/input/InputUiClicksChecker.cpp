#include "game/input/InputUiClicksChecker.h"

#include "engine/ui/EventSystem.h"

namespace Tamber::Zemrold {

InputUiClicksChecker::InputUiClicksChecker(const Engine::EventSystem& eventSystem) : _eventSystem(eventSystem) {
  _raycastResults.reserve(8);
}

bool InputUiClicksChecker::IsClickOverUi(const Engine::Vec2& clickPosition) {
  _eventSystem.RaycastAll(clickPosition, _raycastResults);
  return !_raycastResults.empty();
}

}  // namespace Tamber::Zemrold
