#pragma once
#include "engine/scene/Transform.h"
#include "game/map/FlyingElement.h"

namespace Tamber::Zemrold {

/// A key: flies to the key row, faster than a diamond.
class Key : public FlyingElement<Key> {
 public:
  Key(Engine::Tweens& tweens, Engine::Transform& flyDestination)
      : FlyingElement(tweens), _flyDestination(flyDestination) {}
  Engine::Vec3 TargetPosition() const override { return _flyDestination.Position(); }
  float FlySpeed() const override { return 20.0f; }
  CollectibleKind Collectible() const override { return CollectibleKind::Key; }

 private:
  Engine::Transform& _flyDestination;
};

}  // namespace Tamber::Zemrold
