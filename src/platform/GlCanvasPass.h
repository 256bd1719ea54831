#pragma once
// Draws a frame's canvas quads over the 3D picture: one vertex buffer filled per frame
// (its storage reused), one draw call per run of quads that share a shader and a texture
// (CanvasRuns). On a GPU one shader draws every shape, sprite and glyph. A software renderer
// pays for every branch of a shader at every pixel, so there shapes, what reads a texture
// (sprites, glyphs), the outlined icons (cross, arrow, restart), a sharp box over the whole
// window (a shade) and a drawn canvas picture each have a shader of their own. Shapes are
// drawn from their outlines (signed distances in pixels), so edges stay smooth at any size;
// glyphs read a distance atlas and move its edge for bold.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "platform/CanvasRuns.h"

namespace Tamber::Platform {

class GlProgram;
class GlTextureCache;

class GlCanvasPass {
 public:
  enum class Shaders { One, PerKind };

  /// Needs no GL yet: shaders and buffers are made by Prepare or the first Draw with quads
  /// (a kind's shader the first time a quad of that kind is drawn).
  explicit GlCanvasPass(Shaders shaders = Shaders::One);
  ~GlCanvasPass();
  GlCanvasPass(const GlCanvasPass&) = delete;
  GlCanvasPass& operator=(const GlCanvasPass&) = delete;

  /// Into the bound framebuffer of `drawable` pixels; textures must have been prepared.
  void Draw(const Engine::DrawList& list, Engine::Vec2i drawable, const GlTextureCache& textures);
  /// The next step of compiling every shader (and making the buffers) and having the driver
  /// ready each one for quads drawn with `texture` (the plain white one: shapes without a
  /// picture), the drawn pictures' with `picture` (one drawn as they are: sides of no power
  /// of two, which the driver readies its texture reads for apart; 0: not readied, compiled
  /// only); false once none is left.
  bool PrepareNext(unsigned texture, unsigned picture);
  /// Has the driver ready the shader that draws `shape` for quads drawn into the bound
  /// framebuffer with `texture` (a picture's, whose colour format the window's states do not
  /// serve), compiling it first if no frame has drawn with it.
  void ReadyShape(Engine::UiShape shape, unsigned texture);
  bool IsPrepared() const;
  /// Draw calls made by the last Draw (benchmarks and tests).
  int LastDrawCalls() const { return _drawCalls; }

 private:
  struct Vertex {
    float X, Y, U, V;
    std::uint8_t Color[4];
    float LocalX, LocalY;
    float HalfWidth, HalfHeight, Param, Shape;
  };
  struct Program {
    std::string FragmentSource;  // the shader with its shapes defined in front
    std::unique_ptr<GlProgram> Linked;
    int Screen = -1, PixelRatio = -1, Texture = -1;
  };
  static constexpr std::size_t Kinds = 5;

  void Ready(std::size_t kind, unsigned texture);
  void MakeBuffers();
  /// The vertices into their buffer, indices for `quads`, the vertex array bound.
  void Upload(std::size_t quads);
  void BeginState();
  void EndState();
  Program& Built(std::size_t kind);
  std::size_t KindOf(const Engine::UiQuad& quad, Engine::Vec2 screen) const;
  std::size_t KindOf(Engine::UiShape shape) const;
  void Fill(const Engine::DrawList& list);
  void GrowIndices(std::size_t quads);

  Shaders _shaders;
  std::array<Program, Kinds> _programs;
  unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
  std::size_t _indexQuads = 0;     // quads the index buffer covers
  std::size_t _preparedSteps = 0;  // of PrepareNext's: compile, then ready, for each kind
  CanvasRuns _runs;
  std::vector<Vertex> _vertices;
  int _drawCalls = 0;
};

}  // namespace Tamber::Platform
