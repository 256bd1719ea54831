#pragma once
// Draws a scene with OpenGL: every active MeshRenderer with its shared material and its own
// overrides, lit by the scene's sun and ambient light, seen through the scene's camera,
// with a soft blob shadow on the floor under each renderer that asks for one.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/IRenderer.h"
#include "platform/GlMeshCache.h"
#include "platform/PixelBuffer.h"

namespace Tamber::Engine {
class Camera;
class Light;
class MeshRenderer;
}  // namespace Tamber::Engine

namespace Tamber::Platform {

class GlProgram;
class GlRenderTexture;
class GlSurface;

class GlRenderer : public Engine::IRenderer {
 public:
  /// Needs the surface's GL context to be current; throws if the shaders do not build.
  explicit GlRenderer(GlSurface& surface);
  ~GlRenderer() override;

  /// Draws through the scene's first active camera; a scene without one shows a plain background.
  void Render(Engine::Scene& scene) override;
  void Present() override;
  /// Draws the scene through `camera` into `target` instead of the window.
  void RenderToTexture(Engine::Scene& scene, Engine::Camera& camera, GlRenderTexture& target);
  /// The frame drawn so far into the window (between Render and Present).
  PixelBuffer ReadFrame() const;
  /// The next Present first copies its frame into `into` (a screenshot); null stops that.
  void CaptureNextPresent(PixelBuffer* into) { _capture = into; }
  /// Waits until the GPU has finished what was drawn (benchmarks).
  void Finish() const;
  /// The first OpenGL error since the last call (0 when none), then clears it (tests).
  unsigned TakeError() const;

 private:
  /// Where a surface shader's values go, looked up once (-1 where a shader has no such value).
  struct SurfaceUniforms {
    explicit SurfaceUniforms(const GlProgram& program);
    int ViewProjection, LightDirection, LightColor, Ambient, Eye;
    int Model, NormalMatrix, BaseColor, AccentColor, Shading, Shade, Sprinkles, SprinkleDensity, SprinkleColors;
  };
  struct SurfaceShader {
    std::unique_ptr<GlProgram> Program;
    SurfaceUniforms Uniforms;
  };
  struct Draw {
    const Engine::MeshRenderer* Renderer;
    glm::mat4 Model;
  };
  static SurfaceShader MakeShader(const char* fragmentSource);
  void Collect(Engine::Scene& scene);
  void DrawFrame(const Engine::Camera& camera, Engine::Vec2i size);
  void DrawSurfaces(const glm::mat4& viewProjection, const Engine::Vec3& eye);
  template <class Pick>
  void DrawSurfacePass(const SurfaceShader& shader, const glm::mat4& viewProjection, const Engine::Vec3& eye, Pick&& pick);
  void DrawSurface(const SurfaceUniforms& uniforms, const Draw& draw);
  void DrawShadows(const glm::mat4& viewProjection);

  GlSurface& _surface;
  SurfaceShader _fullShader;
  SurfaceShader _matteShader;
  std::unique_ptr<GlProgram> _shadowProgram;
  GlMeshCache _meshes;
  std::shared_ptr<const Engine::Mesh> _shadowQuad;
  std::vector<Draw> _draws;
  Engine::Camera* _camera = nullptr;
  Engine::Light* _light = nullptr;
  PixelBuffer* _capture = nullptr;
};

}  // namespace Tamber::Platform
