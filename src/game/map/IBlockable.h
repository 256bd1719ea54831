#pragma once
// Marks an element the donut cannot enter or roll past: walls and the finish.
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

class IBlockable : public virtual IGameElement {};

}  // namespace Tamber::Zemrold
