#pragma once
// What the donut announces on the bus: finished moves, touched elements, collected diamonds.
namespace Tamber::Zemrold {

class IGameElement;

/// A tip or roll of the donut has finished.
struct DonutMoveDoneSignal {};

struct DonutDiamondCollectedSignal {};

/// The donut's trigger volume touched another element.
struct DonutCollisionSignal {
  IGameElement* GameElement = nullptr;
};

}  // namespace Tamber::Zemrold
