#pragma once
// Creates a level with nothing on it yet: it only announces the new level. It takes the
// level creation's place until levels are built from maps.
#include "engine/signals/SignalBus.h"
#include "game/level/ILevelCreationController.h"

namespace Tamber::Zemrold {

class BlankLevelCreation : public ILevelCreationController {
 public:
  explicit BlankLevelCreation(Engine::SignalBus& signalBus) : _signalBus(signalBus) {}
  void CreateLevel(int levelNumber, bool isBonusLevel) override;

 private:
  Engine::SignalBus& _signalBus;
};

}  // namespace Tamber::Zemrold
