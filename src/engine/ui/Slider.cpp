/*
 * Keeps a value from 0 to 1, shown by the fill's right edge and the knob, and lets a press on the
 * slider drag it. Listeners hear only changes made by dragging, not SetValue calls.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void Slider::Awake() {
  _area = Owner().GetComponent<HitArea>();
  if (!_area) _area = &Owner().AddComponent<HitArea>();
  SetValue(_value);
}

void Slider::SetValue(float value) {
  _value = std::clamp(value, 0.0f, 1.0f);
  _fill.SetAnchors({0.0f, 0.0f}, {_value, 1.0f});
  _fill.SetSizeDelta(Vec2(0.0f));
  _fill.SetAnchoredPosition(Vec2(0.0f));
  _knob.SetAnchors({_value, 0.5f}, {_value, 0.5f});
  _knob.SetAnchoredPosition(Vec2(0.0f));
}

// On a track from 100 to 300 pixels, 150 gives 0.25 and 350 gives 1.25, which SetValue clamps.
float Slider::ValueAt(float pointerX) const {
  const ScreenRect& track = RectTransform::Of(Owner()).Screen();
  const float width = track.Max.x - track.Min.x;
  return width > 0.0f ? (pointerX - track.Min.x) / width : _value;
}

void Slider::Update() {
  const PointerState& pointer = _input.Pointer();
  if (!_dragging && pointer.WentDown && _area && _area->CatchesPointer() && _events.LandsOn(Owner(), pointer.Position))
    _dragging = true;
  if (!_dragging) return;
  const float before = _value;
  SetValue(ValueAt(pointer.Position.x));
  if (_value != before)
    for (const auto& listener : _listeners) listener(_value);
  // Cleared last, so the position at release still counts.
  if (!pointer.IsDown) _dragging = false;
}

}  // namespace Tamber::Engine
