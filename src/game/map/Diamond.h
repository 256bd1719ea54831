#pragma once
#include "engine/scene/Transform.h"
#include "game/map/FlyingElement.h"

namespace Tamber::Zemrold {

/// A diamond: flies to the diamond counter at 12 units per second.
class Diamond : public FlyingElement<Diamond> {
 public:
  Diamond(Engine::Tweens& tweens, Engine::Transform& flyDestination)
      : FlyingElement(tweens), _flyDestination(flyDestination) {}
  Engine::Vec3 TargetPosition() const override { return _flyDestination.Position(); }

 private:
  Engine::Transform& _flyDestination;
};

}  // namespace Tamber::Zemrold
