#pragma once
// Something the renderer draws into and shows: the window's back buffer.
#include "engine/core/Math.h"

namespace Tamber::Platform {

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  /// Size of the drawable in pixels (may exceed the window's size on high-density screens).
  virtual Engine::Vec2i DrawableSize() const = 0;
  virtual void SwapBuffers() = 0;
};

}  // namespace Tamber::Platform
