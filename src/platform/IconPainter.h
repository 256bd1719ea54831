#pragma once
// Draws a mesh with its material into a small square picture with a clear background: the
// shop's and the chests' skin icons are painted from the skins themselves at start-up, not
// loaded from image files. The subject is seen from above and a little in front, as it
// lies on the board, and fills the picture.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "platform/GlRenderTexture.h"

namespace Tamber::Engine {
class Camera;
class MeshRenderer;
}  // namespace Tamber::Engine

namespace Tamber::Platform {

class GlRenderer;

class IconPainter {
 public:
  IconPainter(GlRenderer& renderer, int size);

  std::unique_ptr<GlRenderTexture> Paint(const std::shared_ptr<const Engine::Mesh>& mesh,
                                         const std::shared_ptr<Engine::Material>& material);
  /// The camera the icons are seen through (tests project points with it).
  const Engine::Camera& IconCamera() const { return *_camera; }

 private:
  GlRenderer& _renderer;
  int _size;
  Engine::Scene _scene;
  Engine::MeshRenderer* _subject = nullptr;
  Engine::Camera* _camera = nullptr;
};

}  // namespace Tamber::Platform
