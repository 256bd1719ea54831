/*
 * Derives the level camera's position from the grid size alone.
 */
#include "game/level/LevelCameraController.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace Tamber::Zemrold {

// Cells sit on whole coordinates, so a 10 by 10 grid has its middle at 4.5, 4.5; the height is
// max(16, 13) = 16.
Engine::Vec3 LevelCameraController::CameraPositionFor(Engine::Vec2i size) {
  const int height = std::max(2 * size.x - 4, size.y + 3);
  return {size.x * 0.5f - 0.5f, static_cast<float>(height), size.y * 0.5f - 0.5f};
}

void LevelCameraController::PositionCameraOnLevel(Engine::Vec2i size) { _camera.SetPosition(CameraPositionFor(size)); }

}  // namespace Tamber::Zemrold
