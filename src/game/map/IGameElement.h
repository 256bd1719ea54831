#pragma once
// Anything that stands on the map and has a cell: walls, floors, the finish, the spawn,
// diamonds, keys and the donut. The grid and the movement rules see elements only
// through this and the two markers beside it.
#include "engine/core/Math.h"

namespace Tamber::Zemrold {

class IGameElement {
 public:
  virtual ~IGameElement() = default;
  virtual Engine::Vec2i Position() const = 0;
  /// Whether the grid leaves it out of its cells (`IIgnorable` says yes); asked on every
  /// build, so it is a plain call, not a type test.
  virtual bool IsIgnorable() const { return false; }
};

}  // namespace Tamber::Zemrold
