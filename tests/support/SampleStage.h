#pragma once
// A small level laid out by hand from the game's look: walled floor in two tones, the donut
// lying flat, a diamond, a key, the finish, the frame, the camera and the sun. The
// renderer's tests and benchmarks draw it, since it needs no maps.
#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/look/LookLibrary.h"
#include "game/look/Palette.h"

namespace Tamber::Testing {

class SampleStage {
 public:
  struct Objects {
    Engine::Camera* Camera = nullptr;
    Engine::GameObject* Donut = nullptr;  ///< the renderer's object, at the tube's centre
    Engine::GameObject* Diamond = nullptr;
    Engine::GameObject* Key = nullptr;
    Engine::GameObject* Finish = nullptr;
    Engine::GameObject* Wall = nullptr;  ///< one of the border walls
  };

  /// Grid of `size` cells with walls on its border; the donut's centre at (size.x / 2, 2).
  static Objects Build(Engine::Scene& scene, const Zemrold::LookLibrary& look, Engine::Vec2i size = {7, 9});
  /// Where the level camera stands above a grid of this size.
  static Engine::Vec3 CameraPosition(Engine::Vec2i size);
  /// The floor tile standing on this cell.
  static Engine::GameObject* FloorAt(Engine::Scene& scene, Engine::Vec2i cell);
};

namespace sample_stage {
inline constexpr float DonutTube = 0.45f;  // the default ring's tube radius: its centre's height when flat

inline std::string CellName(const char* kind, Engine::Vec2i cell) {
  return std::string(kind) + " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

inline Engine::GameObject& Place(Engine::Scene& scene, const Zemrold::LookLibrary& look, const std::string& name,
                                 const char* mesh, const char* material, const Engine::Vec3& position,
                                 float shadow = 0.0f) {
  Engine::GameObject& object = scene.CreateObject(name);
  object.GetTransform().SetPosition(position);
  object.AddComponent<Engine::MeshRenderer>(look.FindMesh(mesh), look.FindMaterial(material)).SetShadowRadius(shadow);
  return object;
}

inline void PlaceFrame(Engine::Scene& scene, const Zemrold::LookLibrary& look, Engine::Vec2i size) {
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  struct Slab {
    Engine::Vec3 position, scale;
  };
  const Slab slabs[] = {{{-0.5f - 5.0f, 0, h * 0.5f}, {10, 2, 8 * h}},
                        {{5.0f + w - 0.5f, 0, h * 0.5f}, {10, 2, 8 * h}},
                        {{w * 0.5f - 0.5f, 0, -0.5f - h}, {w, 2, 2 * h}},
                        {{w * 0.5f - 0.5f, 0, h + h - 0.5f}, {w, 2, 2 * h}}};
  for (const Slab& slab : slabs)
    Place(scene, look, "Frame", "frame_slab", "frame", slab.position).GetTransform().SetLocalScale(slab.scale);
}
}  // namespace sample_stage

inline Engine::Vec3 SampleStage::CameraPosition(Engine::Vec2i size) {
  return {size.x * 0.5f - 0.5f, static_cast<float>(std::max(2 * size.x - 4, size.y + 3)), size.y * 0.5f - 0.5f};
}

inline Engine::GameObject* SampleStage::FloorAt(Engine::Scene& scene, Engine::Vec2i cell) {
  return scene.Find(sample_stage::CellName("Floor", cell));
}

inline SampleStage::Objects SampleStage::Build(Engine::Scene& scene, const Zemrold::LookLibrary& look,
                                               Engine::Vec2i size) {
  Objects objects;
  using namespace sample_stage;
  Engine::GameObject& camera = scene.CreateObject("LevelCamera");
  camera.GetTransform().SetPosition(CameraPosition(size));
  camera.GetTransform().SetRotation(Engine::Quat::Euler(90, 0, 0));
  objects.Camera = &camera.AddComponent<Engine::Camera>();
  objects.Camera->SetBackground(Zemrold::Palette::Background);
  Engine::GameObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetRotation(Engine::Quat::Euler(60, -30, 0));
  sun.AddComponent<Engine::Light>();

  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const Engine::Vec3 at{static_cast<float>(x), 0, static_cast<float>(y)};
      if (x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1) {
        objects.Wall = &Place(scene, look, CellName("Wall", {x, y}), "cube", "wall", at);
        continue;
      }
      Place(scene, look, CellName("Floor", {x, y}), "tile", "floor", at);
    }
  PlaceFrame(scene, look, size);

  const int middle = size.x / 2;
  objects.Finish = &Place(scene, look, "Finish", "finish", "finish", {middle, 0, size.y - 3});
  objects.Donut = &Place(scene, look, "Donut", "donut", "donut_default", {middle, DonutTube, 2}, 1.5f);
  objects.Diamond = &Place(scene, look, "Diamond", "diamond", "diamond", {1, 0.45f, size.y - 2}, 0.5f);
  objects.Diamond->GetTransform().SetRotation(Engine::Quat::Euler(0, 20, 0));
  objects.Key = &Place(scene, look, "Key", "key", "key", {size.x - 2, 0.42f, size.y - 2}, 0.45f);
  objects.Key->GetTransform().SetRotation(Engine::Quat::Euler(-35, 25, 0));
  return objects;
}

}  // namespace Tamber::Testing
