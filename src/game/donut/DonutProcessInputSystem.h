#pragma once
// Turns swipes into donut moves. A swipe that arrives during a move waits (only the last
// one) and runs on the first frame the donut is free again.
#include "engine/context/Hooks.h"
#include "engine/signals/SignalBus.h"
#include "game/input/SwipeDirection.h"

namespace Tamber::Zemrold {

class DonutMoveService;
struct SwipeSignal;

class DonutProcessInputSystem : public Engine::ITickable {
 public:
  DonutProcessInputSystem(DonutMoveService& moveService, Engine::SignalBus& signalBus);
  void Tick() override;
  void CheckInput(const SwipeSignal& swipe);
  bool IsMoveWaiting() const { return _isMoveWaiting; }

 private:
  void MoveDonut(SwipeDirection direction);

  DonutMoveService& _moveService;
  bool _isMoveWaiting = false;
  SwipeDirection _waitingDirection = SwipeDirection::Up;
  Engine::Subscription _swipe;
};

}  // namespace Tamber::Zemrold
