/*
 * Multiplies the object's local x by the camera's aspect in Start: 2 at an aspect of 0.5 becomes
 * 1.
 */
#include "game/level/AspectAdjuster.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Tamber::Zemrold {

void AspectAdjuster::Start() {
  Engine::Transform& transform = GetTransform();
  Engine::Vec3 position = transform.LocalPosition();
  position.x *= _camera.Aspect();
  transform.SetLocalPosition(position);
}

}  // namespace Tamber::Zemrold
