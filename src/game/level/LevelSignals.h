#pragma once
// What the level announces on the bus: its state changes, a newly built level and the
// finish wave's rings.
#include "game/level/LevelState.h"

namespace Tamber::Zemrold {

struct LevelStateChangedSignal {
  explicit LevelStateChangedSignal(LevelState currentState = LevelState::Created) : _currentState(currentState) {}
  LevelState CurrentState() const { return _currentState; }

 private:
  LevelState _currentState;
};

/// The new level's map, donut and camera are in place.
struct LevelCreatedSignal {};

/// The finish wave has reached its next ring of floor tiles; the first ring is 0.
struct FinishWaveRingSignal {
  int Ring = 0;
};

}  // namespace Tamber::Zemrold
