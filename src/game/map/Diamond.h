#pragma once
#include "engine/scene/Transform.h"
#include "engine/signals/SignalBus.h"
#include "game/map/FlyingElement.h"
#include "game/map/MapSignals.h"

namespace Tamber::Zemrold {

/// A diamond: flies to the diamond counter at 12 units per second, which shakes its icon
/// when the diamond arrives.
class Diamond : public FlyingElement<Diamond> {
 public:
  Diamond(Engine::Tweens& tweens, Engine::Transform& flyDestination, Engine::SignalBus& signalBus)
      : FlyingElement(tweens), _flyDestination(flyDestination), _signalBus(signalBus) {}
  Engine::Vec3 TargetPosition() const override { return _flyDestination.Position(); }
  CollectibleKind Collectible() const override { return CollectibleKind::Diamond; }

 protected:
  void OnCollectCompleted() override {
    FlyingElement::OnCollectCompleted();
    _signalBus.Fire<DiamondArrivedSignal>();
  }

 private:
  Engine::Transform& _flyDestination;
  Engine::SignalBus& _signalBus;
};

}  // namespace Tamber::Zemrold
