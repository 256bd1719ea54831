// Which map a level plays and whether it is turned: the one answer that the game, autoplay
// and the level tool share.
#include <gtest/gtest.h>

#include "game/rules/LevelPlan.h"

using namespace Tamber::Zemrold;

TEST(LevelPlan, RegularLevelsPlayTheCatalogueOnceThenARangeOfItTurned) {
  const struct {
    int Level, Map;
    bool Turned;
  } cases[] = {{0, 0, false}, {7, 7, false},  {19, 19, false}, {20, 5, true}, {34, 19, true},
               {35, 6, true}, {39, 10, true}, {40, 5, true},   {59, 10, true}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelPlan::For(c.Level, false, 20), (LevelPlan{MapCatalogue::Regular, c.Map, c.Turned})) << c.Level;
}

TEST(LevelPlan, ABonusLevelPlaysItsOwnMapTurnedOnlyPastTheRegularCount) {
  EXPECT_EQ(LevelPlan::For(0, true, 20), (LevelPlan{MapCatalogue::Bonus, 0, false}));
  EXPECT_EQ(LevelPlan::For(3, true, 20), (LevelPlan{MapCatalogue::Bonus, 3, false}));
  EXPECT_EQ(LevelPlan::For(11, true, 11), (LevelPlan{MapCatalogue::Bonus, 11, true}));
}
