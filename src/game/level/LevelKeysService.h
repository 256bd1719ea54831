#pragma once
#include "engine/context/Hooks.h"
#include "game/level/LevelCollectedItems.h"
#include "game/progression/KeysService.h"

namespace Tamber::Zemrold {

/// Keys of the current attempt. Keys picked up in a level left unfinished are taken back when
/// the game closes, so a key is only ever won by finishing its level.
class LevelKeysService : public LevelCollectedItems<KeysService>, public Engine::IDisposable {
 public:
  using LevelCollectedItems::LevelCollectedItems;
  void CollectKey() { Collect(); }
  void Dispose() override { ResetCollected(); }
};

}  // namespace Tamber::Zemrold
