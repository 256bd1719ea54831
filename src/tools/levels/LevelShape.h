#pragma once
// A level's shape, told apart from others as a player would: walls, finish and spawn, the
// same whichever way the map is turned or mirrored. Diamonds and keys do not change the
// puzzle, so they are left out.
#include <string>

#include "game/map/LevelLayout.h"

namespace Tamber::Zemrold {

class LevelShape {
 public:
  /// The same text for two levels exactly when one is the other turned by a multiple of 90
  /// degrees, mirrored, or both.
  static std::string Canonical(const LevelLayout& level);
};

}  // namespace Tamber::Zemrold
