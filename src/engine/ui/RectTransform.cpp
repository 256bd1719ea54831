/*
 * Stores a rectangle's placement and tells the scene's Canvases when its layout is stale, or when
 * the rectangle appears, goes or changes parent; until Awake has run, values are stored without
 * notice.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvases.h"

namespace Tamber::Engine {

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  _canvases = &Canvases::Of(Owner().GetScene());
  _canvases->MarkChanged();
}

void RectTransform::OnDestroy() { _canvases->MarkChanged(); }

void RectTransform::OnParentChanged() { _canvases->MarkChanged(); }

void RectTransform::Stretch() {
  SetAnchors(Vec2(0.0f), Vec2(1.0f));
  SetPivot(Vec2(0.5f));
  SetAnchoredPosition(Vec2(0.0f));
  SetSizeDelta(Vec2(0.0f));
}

// An equal value costs no layout. A rectangle already dirty does not notify again; a new one
// starts dirty, and Awake announces it.
void RectTransform::Set(Vec2& field, const Vec2& value) {
  if (field == value) return;
  field = value;
  if (_dirty) return;
  _dirty = true;
  if (_canvases) _canvases->MarkLayoutDirty();
}

void RectTransform::SetLandscape(const LandscapePlacement& placement) {
  _landscape = placement;
  _hasLandscape = true;
  _dirty = true;
  if (_canvases) _canvases->MarkLayoutDirty();
}

}  // namespace Tamber::Engine
