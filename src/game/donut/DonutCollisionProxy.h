#pragma once
// Sits with the donut's trigger volume and announces every element the volume touches.
#include "engine/physics/TriggerVolume.h"

namespace Tamber::Engine {
class SignalBus;
}

namespace Tamber::Zemrold {

class DonutCollisionProxy : public Engine::Component, public Engine::ITriggerListener {
 public:
  explicit DonutCollisionProxy(Engine::SignalBus& signalBus) : _signalBus(signalBus) {}
  void OnTriggerEnter(Engine::TriggerVolume& other) override;

 private:
  Engine::SignalBus& _signalBus;
};

}  // namespace Tamber::Zemrold
