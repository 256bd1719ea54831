#pragma once
#include "game/level/LevelCollectedItems.h"
#include "game/progression/DiamondsService.h"

namespace Tamber::Zemrold {

/// Diamonds of the current attempt. Diamonds of a level left unfinished stay in the wallet.
class LevelDiamondsService : public LevelCollectedItems<DiamondsService> {
 public:
  using LevelCollectedItems::LevelCollectedItems;
  void CollectDiamond() { Collect(); }
};

}  // namespace Tamber::Zemrold
