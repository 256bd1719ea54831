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
};

}  // namespace Tamber::Zemrold
