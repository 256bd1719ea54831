#pragma once
// A screen rectangle of the user interface that catches the pointer: buttons, panels,
// popups. The event system's hit test finds it; touches that land on it never reach the game.
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

struct ScreenRect {
  Vec2 Min{0.0f};  ///< bottom-left corner, pixels
  Vec2 Max{0.0f};  ///< top-right corner, pixels
  bool Contains(const Vec2& point) const {
    return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
  }
};

class HitArea : public Component {
 public:
  const ScreenRect& Rect() const { return _rect; }
  void SetRect(const ScreenRect& rect) { _rect = rect; }
  /// Whether it takes part in hit tests at all (a picture may be purely decorative).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

 protected:
  /// Joins the scene's registry of hit areas, which the hit test walks; leaves it when destroyed.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  ScreenRect _rect;
  bool _raycastTarget = true;
};

}  // namespace Tamber::Engine
