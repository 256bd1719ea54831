/*
 * Listens for TouchSignal on the bus, remembers where a press began and measures each move against
 * that point until one axis has gone far enough to fire a SwipeSignal. Initialize has to run
 * before the first touch, because the threshold starts at zero.
 */
#include "game/input/SwipeTouchInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/input/InputSignals.h"

namespace Tamber::Zemrold {

using Engine::TouchPhase;

SwipeTouchInput::SwipeTouchInput(const Engine::Input& input, Engine::SignalBus& signalBus)
    : _input(input), _signalBus(signalBus) {
  _touch = signalBus.Subscribe<TouchSignal>([this](const TouchSignal& touch) { CheckTouch(touch); });
}

void SwipeTouchInput::Initialize() {
  // Without a density the threshold would be zero and every press a left swipe.
  _swipeMinDistance = _input.DpiOrFallback() / 5.0f;
}

void SwipeTouchInput::CheckTouch(const TouchSignal& touch) {
  switch (touch.TouchPhase) {
    case TouchPhase::Began:
      _startPosition = touch.Position;
      _swipeInProgress = true;
      break;
    case TouchPhase::Moved:
      if (_swipeInProgress) CheckSwipe(touch.Position);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      _swipeInProgress = false;
      break;
    case TouchPhase::Stationary:
      break;
  }
}

void SwipeTouchInput::CheckSwipe(const Engine::Vec2& current) {
  // Only the sizes are compared, x first. At 160 dots per inch the threshold is 32 pixels, so a
  // move of 40 right and 90 up is a right swipe.
  const float dx = _startPosition.x - current.x;
  const float dy = _startPosition.y - current.y;
  if (std::fabs(dx) >= _swipeMinDistance) {
    NotifySwipe(_startPosition.x < current.x ? SwipeDirection::Right : SwipeDirection::Left);
  } else if (std::fabs(dy) >= _swipeMinDistance) {
    NotifySwipe(current.y > _startPosition.y ? SwipeDirection::Up : SwipeDirection::Down);
  }
}

void SwipeTouchInput::NotifySwipe(SwipeDirection direction) {
  // Cleared before firing, so later moves of the same press are ignored until the next Began.
  _swipeInProgress = false;
  _signalBus.Fire(SwipeSignal{direction});
}

}  // namespace Tamber::Zemrold
