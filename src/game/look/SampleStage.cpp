#include "game/look/SampleStage.h"

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/look/LookLibrary.h"
#include "game/look/Palette.h"

namespace Tamber::Zemrold {

using namespace Engine;

namespace {
constexpr float DonutTube = 0.45f;  // the default ring's tube radius: its centre's height when flat

std::string CellName(const char* kind, Vec2i cell) {
  return std::string(kind) + " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

GameObject& Place(Scene& scene, const LookLibrary& look, const std::string& name, const char* mesh,
                  const char* material, const Vec3& position, float shadow = 0.0f) {
  GameObject& object = scene.CreateObject(name);
  object.GetTransform().SetPosition(position);
  object.AddComponent<MeshRenderer>(look.FindMesh(mesh), look.FindMaterial(material)).SetShadowRadius(shadow);
  return object;
}

void PlaceFrame(Scene& scene, const LookLibrary& look, Vec2i size) {
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  struct Slab {
    Vec3 position, scale;
  };
  const Slab slabs[] = {{{-0.5f - 5.0f, 0, h * 0.5f}, {10, 2, 8 * h}},
                        {{5.0f + w - 0.5f, 0, h * 0.5f}, {10, 2, 8 * h}},
                        {{w * 0.5f - 0.5f, 0, -0.5f - h}, {w, 2, 2 * h}},
                        {{w * 0.5f - 0.5f, 0, h + h - 0.5f}, {w, 2, 2 * h}}};
  for (const Slab& slab : slabs)
    Place(scene, look, "Frame", "frame_slab", "frame", slab.position).GetTransform().SetLocalScale(slab.scale);
}
}  // namespace

Vec3 SampleStage::CameraPosition(Vec2i size) {
  return {size.x * 0.5f - 0.5f, static_cast<float>(std::max(2 * size.x - 4, size.y + 3)), size.y * 0.5f - 0.5f};
}

GameObject* SampleStage::FloorAt(Scene& scene, Vec2i cell) { return scene.Find(CellName("Floor", cell)); }

SampleStage::Objects SampleStage::Build(Scene& scene, const LookLibrary& look, Vec2i size) {
  Objects objects;
  GameObject& camera = scene.CreateObject("LevelCamera");
  camera.GetTransform().SetPosition(CameraPosition(size));
  camera.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  objects.Camera = &camera.AddComponent<Camera>();
  objects.Camera->SetBackground(Palette::Background);
  GameObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetRotation(Quat::Euler(60, -30, 0));
  sun.AddComponent<Light>();

  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const Vec3 at{static_cast<float>(x), 0, static_cast<float>(y)};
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
  objects.Diamond->GetTransform().SetRotation(Quat::Euler(0, 20, 0));
  objects.Key = &Place(scene, look, "Key", "key", "key", {size.x - 2, 0.42f, size.y - 2}, 0.45f);
  objects.Key->GetTransform().SetRotation(Quat::Euler(-35, 25, 0));
  return objects;
}

}  // namespace Tamber::Zemrold
