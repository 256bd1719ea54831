#pragma once
// The canvas event system's hit test: which user-interface areas lie under a screen point.
// A fade group that does not block the pointer lets hits through everything beneath it.
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Engine {

class HitArea;
class Scene;

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : _scene(scene) {}

  /// Clears `hits` and fills it with every active area under the point; allocates nothing
  /// once `hits` has grown to the number of overlapping areas.
  void RaycastAll(const Vec2& screenPosition, std::vector<HitArea*>& hits) const;

 private:
  Scene& _scene;
};

}  // namespace Tamber::Engine
