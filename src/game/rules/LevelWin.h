#pragma once
// What wins a regular level: the donut at rest, lying flat, its hole over the finish tile.
// The finish controller asks this after every move in play, the solver at every state.
#include <optional>

#include "engine/core/Math.h"
#include "game/rules/DonutOrientation.h"

namespace Tamber::Zemrold {

class LevelWin {
 public:
  /// `finish` is the finish tile's cell, none on a map without one (a bonus map).
  static bool IsWinningPose(const std::optional<Engine::Vec2i>& finish, Engine::Vec2i centre,
                            DonutOrientation orientation) {
    return finish && orientation == DonutOrientation::Laying && *finish == centre;
  }
};

}  // namespace Tamber::Zemrold
