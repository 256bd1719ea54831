/*
 * Swipes reach the move service at once or through a one-slot buffer: CheckInput forwards a swipe
 * while the donut is idle and otherwise stores it, and Tick replays the stored one once the
 * service reports no move running.
 */
#include "game/donut/DonutProcessInputSystem.h"

#include "game/donut/DonutMoveService.h"
#include "game/input/InputSignals.h"

namespace Tamber::Zemrold {

DonutProcessInputSystem::DonutProcessInputSystem(DonutMoveService& moveService, Engine::SignalBus& signalBus)
    : _moveService(moveService) {
  _swipe = signalBus.Subscribe<SwipeSignal>([this](const SwipeSignal& swipe) { CheckInput(swipe); });
}

void DonutProcessInputSystem::CheckInput(const SwipeSignal& swipe) {
  if (!_moveService.IsMoving()) {
    MoveDonut(swipe.Direction);
    return;
  }
  _isMoveWaiting = true;
  _waitingDirection = swipe.Direction;
}

void DonutProcessInputSystem::Tick() {
  if (!_moveService.IsMoving() && _isMoveWaiting) MoveDonut(_waitingDirection);
}

void DonutProcessInputSystem::MoveDonut(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Up:
      _moveService.Move(DonutDirection::Up);
      break;
    case SwipeDirection::Down:
      _moveService.Move(DonutDirection::Down);
      break;
    case SwipeDirection::Left:
      _moveService.Move(DonutDirection::Left);
      break;
    case SwipeDirection::Right:
      _moveService.Move(DonutDirection::Right);
      break;
  }
  // Cleared after direct moves as well as replayed ones, so a fresh swipe that gets in before Tick
  // also discards the older waiting one.
  _isMoveWaiting = false;
}

}  // namespace Tamber::Zemrold
