#pragma once
// What the player's touches and swipes announce on the bus.
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/input/SwipeDirection.h"

namespace Tamber::Zemrold {

/// A pointer began, moved or ended away from the user interface.
struct TouchSignal {
  Engine::TouchPhase TouchPhase = Engine::TouchPhase::Began;
  Engine::Vec2 Position{0.0f};  ///< screen pixels from the bottom-left corner
};

struct SwipeSignal {
  SwipeDirection Direction = SwipeDirection::Up;
};

}  // namespace Tamber::Zemrold
