#pragma once
// A pressable control: a press and a release on the same button is a click; moving off
// before releasing cancels it. It ignores the pointer while it is not interactable itself
// or while a fade group above it is not; it shows that with its disabled tint, and a press
// held on it with its pressed tint (both multiplied into its graphic's colour). Its object
// gets a hit area, so it also keeps touches from the game.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/ClickEvent.h"

namespace Tamber::Engine {

class Graphic;

struct ButtonTints {
  Color Normal = Color::White();
  Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component {
 public:
  ClickEvent& OnClick() { return _onClick; }

  /// Its own switch; see `IsInteractable` for what counts.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Its own switch, and every fade group above lets controls respond, and it is shown.
  bool IsInteractable() const { return _interactable && _groupsAllow; }
  bool IsPressed() const { return _pressed; }

  const ButtonTints& Tints() const { return _tints; }
  void SetTints(const ButtonTints& tints);
  /// The graphic it tints: by default its own object's (none: it tints nothing).
  void SetTargetGraphic(Graphic* graphic);
  Graphic* TargetGraphic() const;

  // Driven by the event system and the canvas.
  void SetPressed(bool pressed);
  void SetGroupsAllow(bool allow);
  /// A click: runs the listeners.
  void Click() { _onClick.Invoke(); }

 protected:
  /// Makes sure the object has a rectangle and a hit area.
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class CanvasTree;  // tints anew once the tree is known (its graphic may come later)
  void RefreshTint();

  ClickEvent _onClick;
  ButtonTints _tints;
  ObjectRef<Graphic> _target;
  bool _targetChosen = false;  // set by code, rather than its own object's graphic
  bool _interactable = true;
  bool _groupsAllow = true;
  bool _pressed = false;
};

}  // namespace Tamber::Engine
