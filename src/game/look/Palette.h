#pragma once
// The game's colours: calm, bright tones that read well on a small screen in daylight.
#include "engine/core/Color.h"

namespace Tamber::Zemrold {

struct Palette {
  using Color = Engine::Color;
  static constexpr Color Background{0.70f, 0.85f, 0.88f, 1};
  static constexpr Color Floor{0.97f, 0.95f, 0.90f, 1};
  /// Every other floor tile is this much darker: the board's two tones.
  static constexpr float FloorCheckerShade = 0.075f;
  static constexpr Color Wall{0.48f, 0.69f, 0.86f, 1};
  static constexpr Color Frame{0.40f, 0.60f, 0.79f, 1};
  static constexpr Color FinishDisc{1.00f, 0.98f, 0.94f, 1};
  static constexpr Color Dough{0.92f, 0.71f, 0.45f, 1};
  static constexpr Color Icing{0.98f, 0.56f, 0.70f, 1};
  static constexpr Color Diamond{0.42f, 0.84f, 0.98f, 1};
  static constexpr Color KeyGold{0.98f, 0.76f, 0.26f, 1};
  static constexpr Color Dust{0.97f, 0.95f, 0.91f, 1};
};

}  // namespace Tamber::Zemrold
