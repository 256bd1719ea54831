#include "game/rules/DonutRules.h"

#include <string>

#include "engine/core/Log.h"

namespace Tamber::Zemrold {

namespace {

bool IsVertical(DonutDirection direction) {
  return direction == DonutDirection::Up || direction == DonutDirection::Down;
}

/// Where a tip leaves the donut, by the table of moves: flat rises onto the rim across the
/// swipe, upright falls flat.
DonutOrientation TipOrientation(DonutOrientation from, DonutDirection direction) {
  if (from != DonutOrientation::Laying) return DonutOrientation::Laying;
  return IsVertical(direction) ? DonutOrientation::StandingHorizontal : DonutOrientation::StandingVertical;
}

/// The cells a donut at rest covers: its footprint, and a flat donut's hole as well.
void AddCovered(std::vector<Engine::Vec2i>& cells, Engine::Vec2i centre, DonutOrientation orientation) {
  if (orientation == DonutOrientation::Laying) cells.push_back(centre);
  for (const Engine::Vec2i& offset : DonutArea(orientation)) cells.push_back(centre + offset);
}

DonutMove Refused(Engine::Vec2i centre, DonutOrientation orientation) {
  return {DonutMoveKind::Refused, centre, orientation, {}};
}

DonutMove Tip(const IBlockedCells& cells, Engine::Vec2i centre, DonutOrientation orientation,
              DonutDirection direction) {
  const Engine::Vec2i target = centre + 2 * DirectionVector(direction);
  const DonutOrientation next = TipOrientation(orientation, direction);
  if (!DonutRules::IsAreaFree(cells, target, DonutArea(next))) return Refused(centre, orientation);
  DonutMove move{DonutMoveKind::Tip, target, next, {}};
  AddCovered(move.Swept, target, next);
  return move;
}

DonutMove Roll(const IBlockedCells& cells, Engine::Vec2i centre, DonutOrientation orientation,
               DonutDirection direction) {
  const Engine::Vec2i d = DirectionVector(direction);
  Engine::Vec2i blocker = centre;
  while (!DonutRules::IsBlocked(cells, blocker)) blocker += d;
  // Stop with the leading cell right before the blocker (or on the grid's last cell).
  const Engine::Vec2i target = blocker - 2 * d;
  if (target == centre) return Refused(centre, orientation);
  DonutMove move{DonutMoveKind::Roll, target, orientation, {}};
  for (Engine::Vec2i cell = centre - d; cell != blocker; cell += d) move.Swept.push_back(cell);
  return move;
}

}  // namespace

bool DonutRules::IsBlocked(const IBlockedCells& cells, Engine::Vec2i cell) {
  return !cells.IsInside(cell) || cells.HasBlockerAt(cell);
}

bool DonutRules::IsAreaFree(const IBlockedCells& cells, Engine::Vec2i centre, std::span<const Engine::Vec2i> area) {
  for (const Engine::Vec2i& offset : area)
    if (IsBlocked(cells, centre + offset)) return false;
  return true;
}

bool DonutRules::RollsAlongRing(DonutOrientation orientation, DonutDirection direction) {
  return (orientation == DonutOrientation::StandingHorizontal && !IsVertical(direction)) ||
         (orientation == DonutOrientation::StandingVertical && IsVertical(direction));
}

DonutMove DonutRules::Move(const IBlockedCells& cells, Engine::Vec2i centre, DonutOrientation orientation,
                           DonutDirection direction) {
  if (DirectionVector(direction) == Engine::Vec2i(0, 0)) {
    // A cast integer that names no direction would roll forever on the spot.
    Engine::Log::Error("Donut move refused: direction " + std::to_string(static_cast<int>(direction)) +
                       " is none of up, down, left, right");
    return Refused(centre, orientation);
  }
  if (RollsAlongRing(orientation, direction)) return Roll(cells, centre, orientation, direction);
  return Tip(cells, centre, orientation, direction);
}

}  // namespace Tamber::Zemrold
