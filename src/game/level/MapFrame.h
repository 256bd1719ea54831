#pragma once
// Four slabs around the grid that frame it and fill the view beyond it; laid out when the
// frame first appears and for every newly created level.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {
class SignalBus;
class Transform;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class MapController;

class MapFrame : public Engine::Component {
 public:
  MapFrame(Engine::SignalBus& signalBus, MapController& mapController, Engine::Transform& topWall,
           Engine::Transform& bottomWall, Engine::Transform& leftWall, Engine::Transform& rightWall)
      : _signalBus(signalBus),
        _mapController(mapController),
        _topWall(topWall),
        _bottomWall(bottomWall),
        _leftWall(leftWall),
        _rightWall(rightWall) {}

  void PositionWalls();

 protected:
  void Start() override;

 private:
  Engine::SignalBus& _signalBus;
  MapController& _mapController;
  Engine::Transform& _topWall;
  Engine::Transform& _bottomWall;
  Engine::Transform& _leftWall;
  Engine::Transform& _rightWall;
};

}  // namespace Tamber::Zemrold
