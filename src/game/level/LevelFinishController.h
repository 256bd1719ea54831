#pragma once
// Wins a level when a finished move leaves the donut's centre on the finish tile (only a
// flat donut can have it in its hole), and is the one way in for every other win.
#include "engine/scene/ObjectRef.h"
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class Donut;
class LevelController;
class MapController;
class Meta;

class LevelFinishController {
 public:
  LevelFinishController(LevelController& levelController, Donut& donut, MapController& mapController,
                        Engine::SignalBus& signalBus);

  /// Stops the donut, then completes the level.
  void FinishLevel();

 private:
  void AssignFinishPoint();
  void CheckDonut();

  LevelController& _levelController;
  Donut& _donut;
  MapController& _mapController;
  Engine::ObjectRef<Meta> _finishPoint;
  Engine::Subscription _created, _moveDone;
};

}  // namespace Tamber::Zemrold
