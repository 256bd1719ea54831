#pragma once
// A small level laid out by hand from the game's look: walled floor in two tones, the donut
// lying flat, a diamond, a key, the finish, the frame, the camera and the sun. The
// renderer's tests and benchmarks draw it, since it needs no maps.
#include "engine/core/Math.h"

namespace Tamber::Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class LookLibrary;

class SampleStage {
 public:
  struct Objects {
    Engine::Camera* Camera = nullptr;
    Engine::GameObject* Donut = nullptr;     ///< the renderer's object, at the tube's centre
    Engine::GameObject* Diamond = nullptr;
    Engine::GameObject* Key = nullptr;
    Engine::GameObject* Finish = nullptr;
    Engine::GameObject* Wall = nullptr;      ///< one of the border walls
  };

  /// Grid of `size` cells with walls on its border; the donut's centre at (size.x / 2, 2).
  static Objects Build(Engine::Scene& scene, const LookLibrary& look, Engine::Vec2i size = {7, 9});
  /// Where the level camera stands above a grid of this size.
  static Engine::Vec3 CameraPosition(Engine::Vec2i size);
  /// The floor tile standing on this cell.
  static Engine::GameObject* FloorAt(Engine::Scene& scene, Engine::Vec2i cell);
};

}  // namespace Tamber::Zemrold
