#pragma once
// Marks an element that is never entered in a grid cell, so it never stops the donut:
// floors, the spawn, diamonds and keys.
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

class IIgnorable : public virtual IGameElement {
 public:
  bool IsIgnorable() const final { return true; }
};

}  // namespace Tamber::Zemrold
