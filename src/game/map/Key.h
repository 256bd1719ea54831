#pragma once
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/map/FlyingElement.h"

namespace Tamber::Zemrold {

/// A key: lies flat and turns slowly on its cell until collected, then flies to the key
/// row, faster than a diamond.
class Key : public FlyingElement<Key> {
 public:
  static constexpr float TurnDegreesPerSecond = 60.0f;

  Key(Engine::Tweens& tweens, Engine::Transform& flyDestination)
      : FlyingElement(tweens), _flyDestination(flyDestination) {}
  Engine::Vec3 TargetPosition() const override { return _flyDestination.Position(); }
  float FlySpeed() const override { return 20.0f; }
  CollectibleKind Collectible() const override { return CollectibleKind::Key; }
  Engine::Quat FlightRotation() const override { return Engine::Quat::Identity(); }

 protected:
  void Update() override {
    if (!IsCollectable()) return;
    _turn = std::fmod(_turn + TurnDegreesPerSecond * Engine::Time::DeltaTime(), 360.0f);
    GetTransform().SetRotation(Engine::Quat::Euler(0, _turn, 0));
  }

 private:
  Engine::Transform& _flyDestination;
  float _turn = 0.0f;
};

}  // namespace Tamber::Zemrold
