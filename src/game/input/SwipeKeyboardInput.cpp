#include "game/input/SwipeKeyboardInput.h"

#include "engine/input/Input.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "game/input/InputSignals.h"

namespace Tamber::Zemrold {

void SwipeKeyboardInput::Tick() {
  using Engine::Key;
  if (_events && _events->KeysClaimed()) return;
  // Several keys in one frame give several swipes, in this order.
  const std::pair<Key, SwipeDirection> keys[] = {{Key::Down, SwipeDirection::Down},
                                                 {Key::Up, SwipeDirection::Up},
                                                 {Key::Left, SwipeDirection::Left},
                                                 {Key::Right, SwipeDirection::Right}};
  for (const auto& [key, direction] : keys) {
    if (!_input.WasKeyPressed(key)) continue;
    // A key counts as a finger's first touch (it starts play), a tap that moves nothing.
    for (const Engine::TouchPhase phase : {Engine::TouchPhase::Began, Engine::TouchPhase::Ended})
      _signalBus.Fire(TouchSignal{phase, _input.ScreenSize() * 0.5f});
    _signalBus.Fire(SwipeSignal{direction});
  }
}

}  // namespace Tamber::Zemrold
