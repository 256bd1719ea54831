#include "game/rules/LevelPlan.h"

namespace Tamber::Zemrold {

namespace {
// After the first pass, levels cycle through the maps from this index on, then 6 to 10.
constexpr int FirstRepeatedMap = 5;
constexpr int RepeatTailStart = 6;
}  // namespace

int LevelPlan::RegularMapIndex(int levelNumber, int regularMapCount) {
  if (levelNumber < 0) return 0;  // no such level: the first map, never an index before it
  if (levelNumber < regularMapCount) return levelNumber;
  const int turned = levelNumber % regularMapCount + FirstRepeatedMap;
  return turned < regularMapCount ? turned : turned - regularMapCount + RepeatTailStart;
}

LevelPlan LevelPlan::For(int levelNumber, bool isBonusLevel, int regularMapCount) {
  const bool turned = levelNumber >= regularMapCount;
  if (isBonusLevel) return {MapCatalogue::Bonus, levelNumber, turned};
  return {MapCatalogue::Regular, RegularMapIndex(levelNumber, regularMapCount), turned};
}

}  // namespace Tamber::Zemrold
