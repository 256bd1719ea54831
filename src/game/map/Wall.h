#pragma once
#include "game/map/ActivatingPool.h"
#include "game/map/GameElement.h"
#include "game/map/IBlockable.h"

namespace Tamber::Zemrold {

/// Stops the donut: no footprint may cover it and rolls end before it.
class Wall : public GameElement, public IBlockable {
 public:
  using Pool = ActivatingPool<Wall>;
};

}  // namespace Tamber::Zemrold
