#pragma once
// The floor's celebration when a level is completed: from under the donut outwards, ring by
// ring, every tile hops once, a little higher per ring, and fades from dark grey to one
// bright colour. Each ring is announced as it starts. Cleared when the next level is created.
#include <vector>

#include "engine/core/Color.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/signals/SignalBus.h"

namespace Tamber::Engine {
class CoroutineProcessor;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class Donut;
class Floor;
class MapController;
struct FinishEffectSettings;

class FinishEffectSystem {
 public:
  static constexpr const char* TweensId = "finish_effect_tweens";

  struct EffectData {
    Zemrold::Floor* Floor;
    float Distance;  ///< cells from the donut's centre
  };

  FinishEffectSystem(MapController& mapController, const FinishEffectSettings& settings,
                     Engine::CoroutineProcessor& coroutineProcessor, Donut& donut, Engine::Tweens& tweens,
                     Engine::SignalBus& signalBus);

  /// Rolls the wave out over the floor from where the donut lies; a level's completion starts it.
  void DoFinishEffect();

 private:
  Engine::Routine FinishEffect(std::vector<EffectData> effectData);
  void ResetColors();
  Engine::Color GetColorToUse() const;

  MapController& _mapController;
  const FinishEffectSettings& _settings;
  Engine::CoroutineProcessor& _coroutineProcessor;
  Donut& _donut;
  Engine::Tweens& _tweens;
  Engine::SignalBus& _signalBus;
  std::vector<Floor*> _allFloors;
  Engine::RoutineId _finishCoroutine = 0;
  bool _anyWaveStarted = false;
  Engine::Subscription _levelState;
};

}  // namespace Tamber::Zemrold
