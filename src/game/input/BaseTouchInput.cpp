/*
 * Turns the pointer's state into at most one TouchSignal per tick, and into none when the pointer
 * is idle or a press or drag is over the interface.
 */
#include "game/input/BaseTouchInput.h"

#include "engine/input/Input.h"
#include "engine/signals/SignalBus.h"
#include "game/input/InputSignals.h"
#include "game/input/InputUiClicksChecker.h"

namespace Tamber::Zemrold {

using Engine::TouchPhase;

void BaseTouchInput::Tick() {
  const Engine::PointerState& pointer = _input.Pointer();
  TouchPhase phase;
  if (pointer.WentDown) {
    if (_uiClicksChecker.IsClickOverUi(pointer.Position)) return;
    phase = TouchPhase::Began;
  } else if (pointer.IsDown) {
    if (_uiClicksChecker.IsClickOverUi(pointer.Position)) return;
    phase = TouchPhase::Moved;
  } else if (pointer.WentUp) {
    // A release is announced even over the interface, so a press that began outside it still gets
    // its end.
    phase = TouchPhase::Ended;
  } else {
    return;
  }
  _signalBus.Fire(TouchSignal{phase, pointer.Position});
}

}  // namespace Tamber::Zemrold
