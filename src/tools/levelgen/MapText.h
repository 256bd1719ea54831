#pragma once
// A level drawn as rows of characters, top row first, as a designer sketches it:
// '#' wall, '.' floor, 'F' finish, 'S' spawn (flat), 'H' / 'V' spawn standing horizontal /
// vertical, 'D' diamond, 'K' key, ' ' nothing. Our level tools and tests speak it.
#include <string>
#include <vector>

#include "game/map/Map.h"

namespace Tamber::Zemrold {

class MapText {
 public:
  /// Layers "floor" (under every cell but walls and blanks), "elements" (walls, finish,
  /// spawn) and "items" (diamonds, keys). Throws `std::invalid_argument` for ragged rows or
  /// an unknown character.
  static Map ToMap(const std::vector<std::string>& rows, const std::string& file = "sketch");
  /// The map drawn back as rows; the last element drawn in a cell wins, floors never hide others.
  static std::vector<std::string> FromMap(const Map& map);
};

}  // namespace Tamber::Zemrold
