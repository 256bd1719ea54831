#pragma once
// What the level announces on the bus: its state changes and a newly built level.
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

}  // namespace Tamber::Zemrold
