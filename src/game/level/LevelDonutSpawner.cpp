#include "game/level/LevelDonutSpawner.h"

#include "engine/core/Log.h"
#include "game/donut/Donut.h"
#include "game/map/MapController.h"
#include "game/map/Spawn.h"

namespace Tamber::Zemrold {

void LevelDonutSpawner::SpawnDonut() {
  const Spawn* spawn = _mapController.GetElementOfType<Spawn>();
  if (!spawn) {
    // Every shipped map is checked for exactly one spawn when loaded.
    Engine::Log::Error("The level has no spawn point for the donut");
    return;
  }
  _donut.SetOnPosition(spawn->Position(), spawn->DonutOrientation());
  _donut.SetMovementAllowed(true);
}

}  // namespace Tamber::Zemrold
