/*
 * Slides a content node inside a view by drag, wheel and arrow keys. Awake lays the content out
 * and clips the label; Update then follows the text's height, gathers the input into one wanted
 * offset and passes it to ScrollTo, which clamps it and moves the node. Offsets are in reference
 * units, so pointer pixels are divided by the view's scale.
 */
#include "engine/ui/VerticalScrollView.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void VerticalScrollView::Awake() {
  _area = Owner().GetComponent<HitArea>();
  if (!_area) _area = &Owner().AddComponent<HitArea>();
  // Anchors and pivot on the top edge make the size delta's y the content's height, and a positive
  // y position slides it up.
  _content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  _content.SetPivot({0.5f, 1.0f});
  _content.SetSizeDelta({0.0f, 0.0f});
  _content.SetAnchoredPosition({0.0f, 0.0f});
  _text.SetClip(&RectTransform::Of(Owner()));
}

float VerticalScrollView::ViewHeight() const {
  const RectTransform& view = RectTransform::Of(Owner());
  const float scale = view.PixelScale().y;
  // A zero scale would divide by zero, so the view then counts as having no height.
  return scale > 0.0f ? view.Screen().Size().y / scale : 0.0f;
}

float VerticalScrollView::MaxOffset() const { return std::max(0.0f, _contentHeight - ViewHeight()); }

void VerticalScrollView::ScrollTo(float offset) {
  const float clamped = std::clamp(offset, 0.0f, MaxOffset());
  if (clamped == _offset) return;
  _offset = clamped;
  _content.SetAnchoredPosition({0.0f, _offset});
}

void VerticalScrollView::Update() {
  // The content grows to the text; a new, shorter text brings the offset back in range.
  const float height = _text.TextSize().value_or(Vec2(0.0f)).y;
  if (height != _contentHeight) {
    _contentHeight = height;
    _content.SetSizeDelta({0.0f, height});
    // MaxOffset reads _contentHeight, so that is stored first. In a view 400 high, text shrinking
    // from 1000 to 600 brings an offset of 500 down to 200.
    _offset = std::min(_offset, MaxOffset());
    _content.SetAnchoredPosition({0.0f, _offset});
  }
  const bool catches = _area && _area->CatchesPointer();
  if (!catches) {
    _dragging = false;
    return;
  }
  _events.ClaimKeys();
  const PointerState& pointer = _input.Pointer();
  if (pointer.WentDown && _events.LandsOn(Owner(), pointer.Position)) {
    _dragging = true;
    _dragStartY = pointer.Position.y;
    _dragStartOffset = _offset;
  }
  float offset = _offset;
  if (_dragging) {
    const float scale = RectTransform::Of(Owner()).PixelScale().y;
    // Measured from where the drag began: at scale 2, a pointer 100 pixels higher adds 50 to the
    // starting offset.
    if (scale > 0.0f) offset = _dragStartOffset + (pointer.Position.y - _dragStartY) / scale;
    // Checked after the offset is taken, so the frame of release still counts.
    if (!pointer.IsDown) _dragging = false;
  }
  offset -= _input.Wheel() * WheelStep;
  if (_input.WasKeyPressed(Key::Down)) offset += KeyStep;
  if (_input.WasKeyPressed(Key::Up)) offset -= KeyStep;
  ScrollTo(offset);
}

}  // namespace Tamber::Engine
