#pragma once
// What the movement rules need to know of a level: its size and which cells hold a wall
// or the finish. The live grid answers it, and so does the solver's plain copy of a map.
#include "engine/core/Math.h"

namespace Tamber::Zemrold {

class IBlockedCells {
 public:
  virtual ~IBlockedCells() = default;
  virtual Engine::Vec2i GridSize() const = 0;
  /// True when a blocking element is entered at `cell`; false for cells outside the grid.
  virtual bool HasBlockerAt(Engine::Vec2i cell) const = 0;

  bool IsInside(Engine::Vec2i cell) const {
    const Engine::Vec2i size = GridSize();
    return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
  }
};

}  // namespace Tamber::Zemrold
