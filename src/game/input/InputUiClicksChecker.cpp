/*
 * Passes the question on to the event system and keeps no result itself.
 */
#include "game/input/InputUiClicksChecker.h"

#include "engine/ui/EventSystem.h"

namespace Tamber::Zemrold {

bool InputUiClicksChecker::IsClickOverUi(const Engine::Vec2& clickPosition) {
  return _eventSystem.IsOverUi(clickPosition);
}

}  // namespace Tamber::Zemrold
