/*
 * Turns the window's size and insets into a scale factor and a root rectangle for one tree, then
 * hands gates and drawing on to that tree. The setters only record a value and mark the scene's
 * canvases, if it has joined them; the work waits for a later Refresh. Rebuild has to fill the
 * tree before Refresh can place anything, and AppendDraw relies on the gates that Refresh left
 * behind.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void Canvas::Awake() {
  _rect = &RectTransform::Of(Owner());
  _canvases = &Canvases::Of(Owner().GetScene());
  Owner().GetScene().Registry<Canvas>().Add(*this, _registrySlot);
  _canvases->MarkChanged();
}

void Canvas::OnDestroy() {
  Owner().GetScene().Registry<Canvas>().Remove(_registrySlot);
  _canvases->MarkChanged();
}

void Canvas::SetReferenceResolution(const Vec2& reference) {
  // The negated test refuses NaN sides as well; FactorFor divides by both.
  if (!(reference.x > 0.0f && reference.y > 0.0f) || reference == _reference) return;
  _reference = reference;
  _settingsChanged = true;
  if (_canvases) _canvases->MarkLayoutDirty();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match = std::clamp(match, 0.0f, 1.0f);
  if (match == _match) return;
  _match = match;
  _settingsChanged = true;
  if (_canvases) _canvases->MarkLayoutDirty();
}

void Canvas::SetFitsInside(bool fit) {
  if (fit == _fitInside) return;
  _fitInside = fit;
  _settingsChanged = true;
  if (_canvases) _canvases->MarkLayoutDirty();
}

void Canvas::SetSortOrder(int order) {
  if (order == _sortOrder) return;
  _sortOrder = order;
  if (_canvases) _canvases->MarkChanged();
}

// With a 1080 x 1920 reference and a safe size of 1080 x 2340 the two factors are 1 and about
// 1.219: fitting gives 1, a match of 0.5 about 1.104.
float Canvas::FactorFor(const Vec2& safeSize) const {
  if (_fitInside) return std::min(safeSize.x / _reference.x, safeSize.y / _reference.y);
  const float byWidth = std::log2(safeSize.x / _reference.x), byHeight = std::log2(safeSize.y / _reference.y);
  return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

void Canvas::Rebuild(std::uint64_t stamp, std::uint32_t drawIndex) {
  // The canvas's place fills the upper 32 bits and leaves the lower ones to node numbers, so a hit
  // area of a later canvas outranks those of earlier ones.
  _tree.Rebuild(*_rect, stamp, (static_cast<std::uint64_t>(drawIndex) + 1) << 32);
}

void Canvas::Refresh(const Vec2& screenSize, const SafeInsets& insets, bool layout, float minTouch, bool everyNode) {
  if (layout || _settingsChanged) {
    _settingsChanged = false;
    const bool window = screenSize.x > 0.0f && screenSize.y > 0.0f;
    _screenSize = window ? screenSize : _reference;
    // Insets that leave no room are ignored: a broken report must not hide the game.
    const Vec2 corner = window ? Vec2(insets.Left, insets.Bottom) : Vec2(0.0f);
    Vec2 safe = window ? _screenSize - corner - Vec2(insets.Right, insets.Top) : _screenSize;
    const bool usable = safe.x > 1.0f && safe.y > 1.0f;
    if (!usable) safe = _screenSize;
    _scaleFactor = FactorFor(safe);
    _tree.Layout((usable ? corner : Vec2(0.0f)) / _scaleFactor, safe / _scaleFactor, _scaleFactor);
  }
  _tree.UpdateGates(Owner().ActiveInHierarchy(), minTouch, everyNode);
}

void Canvas::AppendDraw(DrawList& list) const {
  // Raised even by a hidden canvas, whose quads are then left out.
  list.UiPictures = list.UiPictures || _tree.HasPictures();
  if (_tree.Nodes().empty() || !_tree.Nodes().front().Shown) return;
  list.UiScreenSize = _screenSize;
  list.UiScale = _scaleFactor;
  _tree.AppendDraw(list);
}

}  // namespace Tamber::Engine
