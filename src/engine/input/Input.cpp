/*
 * Turns raw pointer and key reports into per-frame edges: BeginFrame must run before a frame's
 * reports, because it clears the old marks.
 */
#include "engine/input/Input.h"

namespace Tamber::Engine {

void Input::BeginFrame() {
  _pointer.WentDown = _pointer.WentUp = false;
  for (KeyState& key : _keys) key.pressed = false;
  _goingToBackground = false;
  _wheel = 0.0f;
}

void Input::SetPointer(bool isDown, const Vec2& position) {
  // Comparing with the held state means a repeated "down" report marks no second press.
  if (isDown && !_pointer.IsDown) _pointer.WentDown = true;
  if (!isDown && _pointer.IsDown) _pointer.WentUp = true;
  _pointer.IsDown = isDown;
  _pointer.Position = position;
}

void Input::SetKey(Key key, bool isDown) {
  KeyState& state = _keys[Index(key)];
  if (isDown && !state.down) state.pressed = true;
  state.down = isDown;
}

}  // namespace Tamber::Engine
