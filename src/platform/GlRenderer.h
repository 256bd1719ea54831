#pragma once
// Draws a frame's draw list with OpenGL: every mesh with its material and its resolved
// colours, lit by the list's sun and ambient light, seen through the list's camera, with a
// soft blob shadow on the floor under each mesh that asks for one, then the canvases' quads
// over it all. It reads the list only.
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "platform/GlCanvasPass.h"
#include "platform/GlMeshCache.h"
#include "platform/GlTextureCache.h"
#include "platform/PixelBuffer.h"

namespace Tamber::Platform {

class GlProgram;
class GlRenderTexture;
class GlSurface;

class GlRenderer : public Engine::IRenderer {
 public:
  /// Needs the surface's GL context to be current; throws if the shaders do not build.
  explicit GlRenderer(GlSurface& surface);
  ~GlRenderer() override;

  /// Draws into the window; a list without a camera shows a plain background.
  void Render(const Engine::DrawList& list) override;
  void Present() override;
  /// Draws the list into `target` instead of the window (its camera's aspect should be the
  /// target's).
  void RenderToTexture(const Engine::DrawList& list, GlRenderTexture& target);
  /// The frame drawn so far into the window (between Render and Present).
  PixelBuffer ReadFrame() const;
  /// The next Present first copies its frame into `into` (a screenshot); null stops that.
  void CaptureNextPresent(PixelBuffer* into) { _capture = into; }
  /// Waits until the GPU has finished what was drawn (benchmarks).
  void Finish() const;
  /// The first OpenGL error since the last call (0 when none), then clears it (tests).
  unsigned TakeError() const;
  /// Draw calls the canvases took in the last frame drawn.
  int CanvasDrawCalls() const { return _canvas.LastDrawCalls(); }
  /// Textures held on the GPU for the canvases.
  std::size_t CanvasTextureCount() const { return _textures.Count(); }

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
  static SurfaceShader MakeShader(const char* fragmentSource);
  void PrepareTextures(const Engine::DrawList& list);
  void DrawFrame(const Engine::DrawList& list, Engine::Vec2i size);
  void DrawSurfaces(const Engine::DrawList& list, const glm::mat4& viewProjection);
  template <class Pick>
  void DrawSurfacePass(const SurfaceShader& shader, const Engine::DrawList& list, const glm::mat4& viewProjection,
                       Pick&& pick);
  void DrawSurface(const SurfaceUniforms& uniforms, const Engine::MeshDraw& draw);
  void DrawShadows(const Engine::DrawList& list, const glm::mat4& viewProjection);

  GlSurface& _surface;
  SurfaceShader _fullShader;
  SurfaceShader _matteShader;
  std::unique_ptr<GlProgram> _shadowProgram;
  GlMeshCache _meshes;
  std::shared_ptr<const Engine::Mesh> _shadowQuad;
  GlTextureCache _textures;
  GlCanvasPass _canvas;
  PixelBuffer* _capture = nullptr;
  int _framesSincePurge = 0;
};

}  // namespace Tamber::Platform
