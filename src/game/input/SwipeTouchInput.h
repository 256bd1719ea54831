#pragma once
// Turns a press followed by one fifth of an inch of travel into one swipe. A press gives at
// most one swipe; the horizontal axis wins a diagonal drag.
#include "engine/context/Hooks.h"
#include "engine/core/Math.h"
#include "engine/signals/SignalBus.h"
#include "game/input/SwipeDirection.h"

namespace Tamber::Engine {
class Input;
}

namespace Tamber::Zemrold {

struct TouchSignal;

class SwipeTouchInput : public Engine::IInitializable {
 public:
  SwipeTouchInput(const Engine::Input& input, Engine::SignalBus& signalBus);
  void Initialize() override;

  void CheckTouch(const TouchSignal& touch);
  float SwipeMinDistance() const { return _swipeMinDistance; }

 private:
  void CheckSwipe(const Engine::Vec2& currentPosition);
  void NotifySwipe(SwipeDirection direction);

  const Engine::Input& _input;
  Engine::SignalBus& _signalBus;
  float _swipeMinDistance = 0.0f;
  bool _swipeInProgress = false;
  Engine::Vec2 _startPosition{0.0f};
  Engine::Subscription _touch;
};

}  // namespace Tamber::Zemrold
