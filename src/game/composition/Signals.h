#pragma once
// Every signal the game sends over its bus. Each is a small record routed by its type;
// those without fields are fired by type alone.
#include "game/donut/SwipeDirection.h"
#include "engine/app/Input.h"
#include "engine/core/Math.h"
#include "game/level/LevelState.h"

namespace Tamber::Zemrold {

class SkinData;
class IGameElement;

/// A pointer began, moved or ended away from the user interface.
struct TouchSignal {
  Engine::TouchPhase TouchPhase = Engine::TouchPhase::Began;
  Engine::Vec2 Position{0.0f};  ///< screen pixels from the bottom-left corner
};

struct SwipeSignal {
  SwipeDirection Direction = SwipeDirection::Up;
};

struct LevelStateChangedSignal {
  explicit LevelStateChangedSignal(LevelState currentState = LevelState::Created) : _currentState(currentState) {}
  LevelState CurrentState() const { return _currentState; }

 private:
  LevelState _currentState;
};

/// The new level's map, donut and camera are in place.
struct LevelCreatedSignal {};

/// The diamond wallet changed (the name keeps the spelling that every screen subscribes by).
struct DiaomndsAmountChangedSignal {};

struct NewSkinSelectedSignal {
  const SkinData* Skin = nullptr;
};

struct NewSkinUnlockedSignal {
  const SkinData* Skin = nullptr;
};

struct KeysAmountChangedSignal {};

/// A tip or roll of the donut has finished.
struct DonutMoveDoneSignal {};

struct DonutDiamondCollectedSignal {};

/// The donut's trigger volume touched another element.
struct DonutCollisionSignal {
  IGameElement* GameElement = nullptr;
};

}  // namespace Tamber::Zemrold
