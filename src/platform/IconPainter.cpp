#include "platform/IconPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "platform/GlRenderer.h"

namespace Tamber::Platform {

using namespace Engine;

namespace {
constexpr float TiltDegrees = 60.0f;  // looking down at this angle from the horizon
constexpr float FieldOfView = 30.0f;
constexpr Color Clear{0, 0, 0, 0};
}  // namespace

IconPainter::IconPainter(GlRenderer& renderer, int size) : _renderer(renderer), _size(size) {
  GameObject& eye = _scene.CreateObject("IconCamera");
  eye.GetTransform().SetRotation(Quat::Euler(TiltDegrees, 0, 0));
  _camera = &eye.AddComponent<Camera>();
  _camera->SetFieldOfView(FieldOfView);
  _camera->SetBackground(Clear);
  _camera->SetAspect(1.0f);  // icons are square
  GameObject& sun = _scene.CreateObject("IconSun");
  sun.GetTransform().SetRotation(Quat::Euler(55, -35, 0));
  sun.AddComponent<Light>();
  _subject = &_scene.CreateObject("Subject").AddComponent<MeshRenderer>();
}

std::unique_ptr<GlRenderTexture> IconPainter::Paint(const std::shared_ptr<const Mesh>& mesh,
                                                    const std::shared_ptr<Material>& material) {
  _subject->SetMesh(mesh);
  _subject->SetSharedMaterial(material);
  // Frame the mesh: its widest extent, centred, fills the field of view with a small margin.
  const Vec3 centre = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
  const Vec3 extent = mesh->BoundsMax() - mesh->BoundsMin();
  const float radius = std::max({extent.x, extent.y, extent.z, 0.01f}) * 0.5f * 1.12f;
  const float distance = radius / std::sin(glm::radians(FieldOfView * 0.5f));
  Transform& eye = _camera->GetTransform();
  eye.SetPosition(centre - eye.TransformDirection({0, 0, 1}) * distance);
  _camera->SetClipPlanes(distance * 0.1f, distance + radius * 2.0f);
  auto target = std::make_unique<GlRenderTexture>(_size, _size);
  DrawList list;
  DrawListBuilder::Build(_scene, *_camera, list);
  _renderer.RenderToTexture(list, *target);
  return target;
}

}  // namespace Tamber::Platform
