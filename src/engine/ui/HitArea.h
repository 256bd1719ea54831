#pragma once
// A screen rectangle of the user interface that catches the pointer: buttons, panels,
// popups. The event system's hit test finds it; touches that land on it never reach the game.
// On a canvas its rectangle follows its node's layout, and the fade groups above it decide
// whether it catches anything; alone (no canvas) it keeps the rectangle it is given and asks
// the fade groups of its own chain of parents.
#include <cstddef>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace Tamber::Engine {

class Button;
class Canvases;

class HitArea : public Component {
 public:
  const ScreenRect& Rect() const { return _rect; }
  void SetRect(const ScreenRect& rect) { _rect = rect; }
  /// Whether it takes part in hit tests at all (a picture may be purely decorative).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  /// Whether the pointer would stop here now: a target, active, and let through by every
  /// fade group above.
  bool CatchesPointer() const;
  /// Laid out by a canvas (as of its last refresh) rather than standing alone.
  bool OnCanvas() const;
  /// Larger is drawn later, so on top; areas off any canvas lie beneath every canvas.
  std::uint64_t DrawOrder() const;
  /// The button a press here goes to: its own object's, or the nearest one above it.
  Button* ClickTarget() const;

 protected:
  /// Joins the scene's registry of hit areas, which the hit test walks; leaves it when destroyed.
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class CanvasTree;
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  ScreenRect _rect;
  bool _raycastTarget = true;
  // Written by the canvas that holds it each time it is refreshed; they count only while
  // `_treeStamp` is the scene's current one (an area left out of every canvas goes stale).
  Canvases* _canvases = nullptr;
  std::uint64_t _treeStamp = 0;
  bool _canvasLetsThrough = false;
  std::uint64_t _drawOrder = 0;
  Button* _clickTarget = nullptr;
};

}  // namespace Tamber::Engine
