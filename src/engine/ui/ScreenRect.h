#pragma once
// A rectangle on the screen in pixels, origin at the bottom-left corner, y growing upwards.
#include "engine/core/Math.h"

namespace Tamber::Engine {

struct ScreenRect {
  Vec2 Min{0.0f};  ///< bottom-left corner, pixels
  Vec2 Max{0.0f};  ///< top-right corner, pixels
  bool Contains(const Vec2& point) const {
    return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
  }
  Vec2 Size() const { return Max - Min; }
  Vec2 Center() const { return (Min + Max) * 0.5f; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace Tamber::Engine
