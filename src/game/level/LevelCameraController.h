#pragma once
#include "engine/core/Math.h"

namespace Tamber::Engine {
class Transform;
}

namespace Tamber::Zemrold {

/// Places the level camera above the middle of a new grid, high enough to show all of it.
class LevelCameraController {
 public:
  explicit LevelCameraController(Engine::Transform& camera) : _camera(camera) {}
  void PositionCameraOnLevel(Engine::Vec2i size);
  static Engine::Vec3 CameraPositionFor(Engine::Vec2i size);

 private:
  Engine::Transform& _camera;
};

}  // namespace Tamber::Zemrold
