#include "platform/StillUnderVeil.h"

#include <algorithm>

namespace Tamber::Platform {

using namespace Engine;

namespace {
// A sharp box over the whole window that lets what lies under it show through.
bool IsBackdrop(const UiQuad& quad, Vec2 screen) {
  return quad.Tint.a > 0.0f && quad.Tint.a < 1.0f && FillsTheWindow(quad, screen);
}

// The topmost backdrop above everything that hides the whole picture, or -1.
int TopBackdrop(const DrawList& list) {
  const int lowest = std::max(list.UiCover + 1, 0);
  for (int i = static_cast<int>(list.UiQuads.size()) - 1; i >= lowest; --i)
    if (IsBackdrop(list.UiQuads[static_cast<std::size_t>(i)], list.UiScreenSize)) return i;
  return -1;
}
}  // namespace

StillUnderVeil::Step StillUnderVeil::Next(const DrawList& list) {
  const int veil = TopBackdrop(list);
  if (veil < 0) {
    _kept = false;
    _above = 0;
    return Step::Draw;
  }
  const std::size_t above = list.UiQuads.size() - static_cast<std::size_t>(veil);
  const float alpha = list.UiQuads[static_cast<std::size_t>(veil)].Tint.a;
  // The same backdrop as in the last frame, no less opaque than it was.
  const bool growing = above == _above && alpha >= _alpha;
  const bool wasKept = _kept;
  _above = above;
  _alpha = alpha;
  _kept = growing && alpha >= Opaque;
  if (!_kept) return Step::Draw;
  return wasKept ? Step::Copy : Step::Keep;
}

}  // namespace Tamber::Platform
