/*
 * Counts collected diamonds against the number the bonus map started with, and finishes the level
 * when the two meet. A new level, including a restarted one, begins a fresh count.
 */
#include "game/level/LevelFinishBonusController.h"

#include "game/donut/DonutSignals.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFinishController.h"
#include "game/level/LevelSignals.h"
#include "game/map/Diamond.h"
#include "game/map/MapController.h"

namespace Tamber::Zemrold {

LevelFinishBonusController::LevelFinishBonusController(LevelFinishController& finishController,
                                                       LevelController& levelController, MapController& mapController,
                                                       Engine::SignalBus& signalBus)
    : _finishController(finishController), _levelController(levelController), _mapController(mapController) {
  _created = signalBus.Subscribe<LevelCreatedSignal>([this] { CheckForBonus(); });
  _collected = signalBus.Subscribe<DonutDiamondCollectedSignal>([this] { CheckCollectedAmount(); });
}

void LevelFinishBonusController::CheckForBonus() {
  // On a regular level the old counts may stay, since CheckCollectedAmount returns before using
  // them.
  _isBonusLevel = _levelController.IsBonusLevel();
  if (!_isBonusLevel) return;
  _collectedAmount = 0;
  _diamondsToCollect = static_cast<int>(_mapController.GetAllElementsOfType<Diamond>().size());
}

void LevelFinishBonusController::CheckCollectedAmount() {
  if (!_isBonusLevel) return;
  ++_collectedAmount;
  // With three diamonds the first two signals stop here and the third goes on to finish.
  if (_collectedAmount < _diamondsToCollect) return;
  // Lowered before finishing, so a further diamond signal cannot complete the level again.
  _isBonusLevel = false;
  _finishController.FinishLevel();
}

}  // namespace Tamber::Zemrold
