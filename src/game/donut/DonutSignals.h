#pragma once
// What the donut announces on the bus: started and finished moves, touched elements,
// collected diamonds and keys.
#include "game/rules/DonutMove.h"

namespace Tamber::Zemrold {

class IGameElement;

/// A swipe has started a move: a tip, a roll or a refused rock.
struct DonutMoveStartedSignal {
  DonutMoveKind Kind = DonutMoveKind::Refused;
  int Cells = 0;  ///< how far the centre travels: 2 for a tip, the roll's length, 0 refused
};

/// A tip or roll of the donut has finished.
struct DonutMoveDoneSignal {};

struct DonutDiamondCollectedSignal {};

struct DonutKeyCollectedSignal {};

/// The donut's trigger volume touched another element.
struct DonutCollisionSignal {
  IGameElement* GameElement = nullptr;
};

}  // namespace Tamber::Zemrold
