/*
 * Sets up a short-lived scene with a tilted camera, a sun and one mesh, builds a draw list from it
 * and hands that to a texture. The camera's rotation and field of view must be set before Frame,
 * which reads both to place it.
 */
#include "engine/render/MeshPicture.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

void MeshPicture::Frame(Camera& camera, const Mesh& mesh) {
  const Vec3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
  const Vec3 extent = mesh.BoundsMax() - mesh.BoundsMin();
  // The 0.01 floor keeps the distance above zero for a mesh without extent.
  const float radius = std::max({extent.x, extent.y, extent.z, 0.01f}) * 0.5f * 1.12f;
  // At this distance a sphere of that radius just touches the view's edges: a widest extent of 2
  // gives radius 1.12 and, at 30 degrees, a distance of about 4.33.
  const float distance = radius / std::sin(glm::radians(camera.FieldOfView() * 0.5f));
  Transform& eye = camera.GetTransform();
  eye.SetPosition(centre - eye.TransformDirection({0, 0, 1}) * distance);
  camera.SetClipPlanes(distance * 0.1f, distance + radius * 2.0f);
}

std::shared_ptr<Texture> MeshPicture::Of(int size, std::shared_ptr<const Mesh> mesh,
                                         std::shared_ptr<Material> material) {
  Scene scene;
  GameObject& eye = scene.CreateObject("Eye");
  eye.GetTransform().SetRotation(Quat::Euler(TiltDegrees, 0, 0));
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetFieldOfView(FieldOfView);
  camera.SetBackground({0, 0, 0, 0});
  camera.SetAspect(1.0f);
  GameObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetRotation(Quat::Euler(55, -35, 0));
  sun.AddComponent<Light>();
  if (mesh) Frame(camera, *mesh);
  scene.CreateObject("Subject").AddComponent<MeshRenderer>(mesh, material);
  DrawList picture;
  DrawListBuilder::Build(scene, camera, picture);
  // The list holds only a plain pointer to the material, so the shared one goes along with it.
  return Texture::RenderedFrom({size, size}, std::move(picture), {std::move(material)});
}

}  // namespace Tamber::Engine
