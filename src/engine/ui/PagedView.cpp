/*
 * Shows pages side by side and slides between them by drag, flick or arrow key. SetCurrent picks
 * the page and its target offset but moves nothing; Update eases the offset there and shifts the
 * content by its negative. Offsets and widths are in reference units, so pointer movement is
 * divided by the pixel scale first.
 */
#include "engine/ui/PagedView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void PagedView::Awake() {
  _area = Owner().GetComponent<HitArea>();
  if (!_area) _area = &Owner().AddComponent<HitArea>();
}

float PagedView::PageWidth() const {
  const RectTransform& view = RectTransform::Of(Owner());
  const float scale = view.PixelScale().x;
  return scale > 0.0f ? (view.Screen().Max.x - view.Screen().Min.x) / scale : 0.0f;
}

void PagedView::AddPage(GameObject& page) {
  _pages.push_back(&page);
  Place();
  if (_pages.size() == 1) SetCurrent(0);
}

// Each page is stretched to fill its parent, then moved right by its index times the page width.
void PagedView::Place() {
  const float width = PageWidth();
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    RectTransform& rect = RectTransform::Of(*_pages[i]);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta(Vec2(0.0f));
    rect.SetAnchoredPosition({width * static_cast<float>(i), 0.0f});
  }
  _content.SetAnchoredPosition({-_offset, 0.0f});
}

void PagedView::SetCurrent(int index) {
  if (_pages.empty()) return;
  index = std::clamp(index, 0, PageCount() - 1);
  const bool changed = index != _current;
  _current = index;
  _target = PageWidth() * static_cast<float>(index);
  // Runs after the page and target are set, so listeners see the new page.
  if (changed)
    for (const auto& listener : _listeners) listener();
}

void PagedView::ChangePage(int index) { SetCurrent(index); }

void PagedView::Update() {
  if (_pages.empty()) return;
  const float before = _offset;
  const float width = PageWidth();
  const PointerState& pointer = _input.Pointer();
  const bool catches = _area && _area->CatchesPointer();
  // The pointer must be caught only to start a drag; once begun, it follows the pointer anywhere
  // until release.
  if (catches && pointer.WentDown && _events.LandsOn(Owner(), pointer.Position)) {
    _dragging = true;
    _dragStartX = pointer.Position.x;
    _dragStartOffset = _offset;
    _dragSeconds = 0.0f;
  }
  const float scale = RectTransform::Of(Owner()).PixelScale().x;
  if (_dragging) {
    _dragSeconds += Time::UnscaledDeltaTime();
    const float moved = scale > 0.0f ? (pointer.Position.x - _dragStartX) / scale : 0.0f;
    // Allows a quarter page past either end: with three pages 400 wide, from -100 to 900.
    _offset = std::clamp(_dragStartOffset - moved, -0.25f * width, width * (PageCount() - 0.75f));
    if (!pointer.IsDown) {
      _dragging = false;
      const float pages = width > 0.0f ? moved / width : 0.0f;
      const bool flick = _dragSeconds > 0.0f && std::abs(pages) / _dragSeconds > FlickSpeed;
      // The nearest page wins: an offset of 250 at width 400 is 0.625, which rounds to page 1.
      int index = width > 0.0f ? static_cast<int>(std::lround(_offset / width)) : _current;
      // Still nearest the old page, but dragged far or fast enough: turn one page. Moving left
      // makes the distance negative and goes forward. SetCurrent clamps the index at the ends.
      if (index == _current && (std::abs(pages) > TurnShare || flick)) index += pages < 0.0f ? 1 : -1;
      SetCurrent(index);
    }
  } else {
    if (catches && _input.WasKeyPressed(Key::Right)) SetCurrent(_current + 1);
    if (catches && _input.WasKeyPressed(Key::Left)) SetCurrent(_current - 1);
    // Slide towards the current page.
    const float step = std::min(1.0f, Time::UnscaledDeltaTime() / SnapSeconds * 3.0f);
    // Covers a share of the remaining distance, so the slide slows as it nears; the cap of 1 keeps
    // a long frame from overshooting.
    _offset += (_target - _offset) * step;
    // Easing alone would only creep closer, so the last half unit is jumped.
    if (std::abs(_target - _offset) < 0.5f) _offset = _target;
  }
  // Pages move when the window's width changes; the content when it slides.
  if (width != _placedWidth) {
    // The target was computed from the old width, so it is rescaled along with the pages.
    _placedWidth = width;
    _target = width * static_cast<float>(_current);
    Place();
  } else if (_offset != before) {
    _content.SetAnchoredPosition({-_offset, 0.0f});
  }
}

}  // namespace Tamber::Engine
