#pragma once
// A horizontal value from 0 to 1 set by pressing on its track and dragging (finger or
// mouse): the value follows the pointer across the track until it is let go, its fill grows
// from the left to the value and its knob stands there. The settings' volume.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class EventSystem;
class HitArea;
class Input;
class RectTransform;

class Slider : public Component {
 public:
  /// `fill` and `knob` lie inside the slider's own node (its track).
  Slider(const Input& input, EventSystem& events, RectTransform& fill, RectTransform& knob)
      : _input(input), _events(events), _fill(fill), _knob(knob) {}

  float Value() const { return _value; }
  /// Shows the value (held within 0 to 1) without telling the listeners.
  void SetValue(float value);
  /// Called with the new value each time the player moves it.
  void AddValueChangedListener(std::function<void(float)> listener) { _listeners.push_back(std::move(listener)); }
  bool IsDragged() const { return _dragging; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float ValueAt(float pointerX) const;

  const Input& _input;
  EventSystem& _events;
  RectTransform& _fill;
  RectTransform& _knob;
  HitArea* _area = nullptr;
  std::vector<std::function<void(float)>> _listeners;
  float _value = 0.0f;
  bool _dragging = false;
};

}  // namespace Tamber::Engine
