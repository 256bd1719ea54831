#pragma once
// Which map a level plays, and whether it is turned. The regular catalogue is played once
// in order; from then on the level numbers cycle through maps 5 … C − 1 and then 6 … 10,
// always turned by 180 degrees. A bonus level plays the bonus map of its own number.
// The game, autoplay and the level tool all ask this one function.
#include <cstdint>

namespace Tamber::Zemrold {

enum class MapCatalogue : std::int32_t { Regular, Bonus };

struct LevelPlan {
  MapCatalogue Catalogue = MapCatalogue::Regular;
  int Index = 0;
  bool Turned = false;

  /// `levelNumber` is the regular level number, or the bonus level number when
  /// `isBonusLevel`; `regularMapCount` is the size of the regular catalogue (at least 11).
  /// The turn compares with the regular count for bonus levels too.
  static LevelPlan For(int levelNumber, bool isBonusLevel, int regularMapCount);
  /// The regular map index that level number plays.
  static int RegularMapIndex(int levelNumber, int regularMapCount);

  bool operator==(const LevelPlan&) const = default;
};

}  // namespace Tamber::Zemrold
