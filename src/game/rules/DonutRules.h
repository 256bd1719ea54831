#pragma once
// The rules of the donut's moves, and nothing else: from the level's blocked cells, the
// donut's centre, its orientation and a swipe, what the move is. The movement service
// animates what this decides; the level solver and the level tool search with it.
// Cells outside the grid block, so a level without walls at its edge still holds the donut.
#include <span>

#include "game/rules/DonutMove.h"
#include "game/rules/IBlockedCells.h"

namespace Tamber::Zemrold {

class DonutRules {
 public:
  static DonutMove Move(const IBlockedCells& cells, Engine::Vec2i centre, DonutOrientation orientation,
                        DonutDirection direction);

  /// No cell of `area` around `centre` holds a blocker or lies outside the grid.
  static bool IsAreaFree(const IBlockedCells& cells, Engine::Vec2i centre, std::span<const Engine::Vec2i> area);
  /// A blocking element or outside the grid.
  static bool IsBlocked(const IBlockedCells& cells, Engine::Vec2i cell);
  /// True when the move is a roll: an upright donut swiped along its ring.
  static bool RollsAlongRing(DonutOrientation orientation, DonutDirection direction);
};

}  // namespace Tamber::Zemrold
