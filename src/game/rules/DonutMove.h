#pragma once
// The outcome of one swipe: what the donut does, where it comes to rest, and the cells it
// covers on the way (where it picks up diamonds and keys).
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/rules/DonutOrientation.h"

namespace Tamber::Zemrold {

enum class DonutMoveKind : std::int32_t {
  Tip,      ///< falls over an edge, from flat to upright or back; the centre jumps two cells
  Roll,     ///< an upright donut rolls along its ring until something stops it
  Refused,  ///< the way is blocked; the donut rocks and stays
};

inline std::string_view MoveKindName(DonutMoveKind kind) {
  switch (kind) {
    case DonutMoveKind::Tip:
      return "tip";
    case DonutMoveKind::Roll:
      return "roll";
    case DonutMoveKind::Refused:
      return "refused";
  }
  return "?";
}

struct DonutMove {
  DonutMoveKind Kind = DonutMoveKind::Refused;
  Engine::Vec2i Centre{0, 0};
  DonutOrientation Orientation = DonutOrientation::Laying;
  /// Every cell the donut covers while moving and at rest afterwards (a flat donut's hole
  /// included); empty for a refused move.
  std::vector<Engine::Vec2i> Swept;
};

}  // namespace Tamber::Zemrold
