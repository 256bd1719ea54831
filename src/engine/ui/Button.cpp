/*
 * Keeps a button's pressed and interactable state and shows it as a tint on its target graphic,
 * with state changes ending in RefreshTint.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void Button::Awake() {
  RectTransform::Of(Owner());
  if (!Owner().GetComponent<HitArea>()) Owner().AddComponent<HitArea>();
  Canvases::Of(Owner().GetScene()).MarkChanged();
  RefreshTint();
}

void Button::OnDestroy() { Canvases::Of(Owner().GetScene()).MarkChanged(); }

void Button::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  // Dropping the press here keeps the button from coming back still pressed when it is enabled
  // again.
  if (!IsInteractable()) _pressed = false;
  RefreshTint();
}

void Button::SetGroupsAllow(bool allow) {
  if (allow == _groupsAllow) return;
  _groupsAllow = allow;
  if (!IsInteractable()) _pressed = false;
  RefreshTint();
}

void Button::SetPressed(bool pressed) {
  // A press on a button that is not interactable counts as a release.
  pressed = pressed && IsInteractable();
  if (pressed == _pressed) return;
  _pressed = pressed;
  RefreshTint();
}

void Button::SetTints(const ButtonTints& tints) {
  _tints = tints;
  RefreshTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // Looked up before _target changes, so the outgoing graphic does not keep the button's last
  // tint.
  if (Graphic* old = TargetGraphic()) old->SetTint(Color::White());
  _target = ObjectRef<Graphic>(graphic);
  // Once set, a null graphic means no tinting rather than a fall back to the object's own graphic.
  _targetChosen = true;
  RefreshTint();
}

Graphic* Button::TargetGraphic() const {
  // Its own object's graphic may be added after the button.
  return _targetChosen ? _target.Get() : Owner().GetComponent<Graphic>();
}

void Button::RefreshTint() {
  if (Graphic* target = TargetGraphic())
    target->SetTint(!IsInteractable() ? _tints.Disabled : _pressed ? _tints.Pressed : _tints.Normal);
}

}  // namespace Tamber::Engine
