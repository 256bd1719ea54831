/*
 * Checks the donut's resting pose against the finish tile after each completed move, and passes a
 * win on to LevelController.
 */
#include "game/level/LevelFinishController.h"

#include "game/donut/Donut.h"
#include "game/donut/DonutSignals.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/map/MapController.h"
#include "game/map/Meta.h"
#include "game/rules/LevelWin.h"

namespace Tamber::Zemrold {

LevelFinishController::LevelFinishController(LevelController& levelController, Donut& donut,
                                             MapController& mapController, Engine::SignalBus& signalBus)
    : _levelController(levelController), _donut(donut), _mapController(mapController) {
  _created = signalBus.Subscribe<LevelCreatedSignal>([this] { AssignFinishPoint(); });
  _moveDone = signalBus.Subscribe<DonutMoveDoneSignal>([this] { CheckDonut(); });
}

// Looked up anew for each level, because every build generates its own elements.
void LevelFinishController::AssignFinishPoint() { _finishPoint = _mapController.GetElementOfType<Meta>(); }

void LevelFinishController::CheckDonut() {
  const Meta* finish = _finishPoint.Get();
  // With no finish tile to refer to, moves win nothing here.
  if (!finish) return;
  if (LevelWin::IsWinningPose(finish->Position(), _donut.Position(), _donut.Orientation())) FinishLevel();
}

void LevelFinishController::FinishLevel() {
  // Comes first so that the donut is already held when listeners hear of the completion; the
  // spawner frees it on the next level.
  _donut.SetMovementAllowed(false);
  _levelController.FinishLevel();
}

}  // namespace Tamber::Zemrold
