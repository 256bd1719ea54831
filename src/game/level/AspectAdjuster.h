#pragma once
#include "engine/scene/Component.h"

namespace Tamber::Engine {
class Camera;
}

namespace Tamber::Zemrold {

/// Shifts its object sideways in proportion to the screen's aspect, once, when it appears.
class AspectAdjuster : public Engine::Component {
 public:
  explicit AspectAdjuster(const Engine::Camera& camera) : _camera(camera) {}

 protected:
  void Start() override;

 private:
  const Engine::Camera& _camera;
};

}  // namespace Tamber::Zemrold
