#pragma once
#include "game/map/GameElement.h"
#include "game/map/IIgnorable.h"
#include "game/rules/DonutOrientation.h"

namespace Tamber::Zemrold {

using SpawnOrientation = DonutOrientation;

/// Where the donut starts a level, and how it stands there.
class Spawn : public GameElement, public IIgnorable {
 public:
  explicit Spawn(SpawnOrientation orientation) : _orientation(orientation) {}
  SpawnOrientation DonutOrientation() const { return _orientation; }

 private:
  SpawnOrientation _orientation;
};

}  // namespace Tamber::Zemrold
