/*
 * Paints one mesh at a time off screen, through a small private scene of a camera, a light and a
 * single reused subject. The constructor sets that scene up once; each Paint then changes only the
 * subject and the camera's framing, and has the renderer draw the resulting list. The renderer is
 * held by reference, so it must outlive the painter.
 */
#include "platform/IconPainter.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/MeshRenderer.h"
#include "platform/GlRenderer.h"

namespace Tamber::Platform {

using namespace Engine;

namespace {
constexpr Color Clear{0, 0, 0, 0};
}  // namespace

IconPainter::IconPainter(GlRenderer& renderer, int size) : _renderer(renderer), _size(size) {
  GameObject& eye = _scene.CreateObject("IconCamera");
  eye.GetTransform().SetRotation(Quat::Euler(MeshPicture::TiltDegrees, 0, 0));
  _camera = &eye.AddComponent<Camera>();
  _camera->SetFieldOfView(MeshPicture::FieldOfView);
  _camera->SetBackground(Clear);
  _camera->SetAspect(1.0f);  // icons are square
  GameObject& sun = _scene.CreateObject("IconSun");
  sun.GetTransform().SetRotation(Quat::Euler(55, -35, 0));
  sun.AddComponent<Light>();
  // Like the camera's, this pointer does not own: the scene member holds what it points to.
  _subject = &_scene.CreateObject("Subject").AddComponent<MeshRenderer>();
}

std::unique_ptr<GlRenderTexture> IconPainter::Paint(const std::shared_ptr<const Mesh>& mesh,
                                                    const std::shared_ptr<Material>& material) {
  _subject->SetMesh(mesh);
  _subject->SetSharedMaterial(material);
  // Framed anew for each mesh, and before Build, which takes the camera's view into the list. The
  // mesh is dereferenced here, so it must not be null.
  MeshPicture::Frame(*_camera, *mesh);
  // A new target each call, owned by the caller, so painting the next icon leaves earlier ones
  // intact.
  auto target = std::make_unique<GlRenderTexture>(_size, _size);
  DrawList list;
  DrawListBuilder::Build(_scene, *_camera, list);
  _renderer.RenderToTexture(list, *target);
  return target;
}

}  // namespace Tamber::Platform
