#pragma once
#include "game/donut/DonutOrientation.h"
#include "game/map/GameElement.h"
#include "game/map/IIgnorable.h"

namespace Tamber::Zemrold {

/// Where the donut starts a level, and how it stands there.
class Spawn : public GameElement, public IIgnorable {
 public:
  explicit Spawn(DonutOrientation orientation) : _orientation(orientation) {}
  Zemrold::DonutOrientation DonutOrientation() const { return _orientation; }

 private:
  Zemrold::DonutOrientation _orientation;
};

}  // namespace Tamber::Zemrold
