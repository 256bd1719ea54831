#pragma once
// Draws a frame's canvas quads over the 3D picture: one vertex buffer filled per frame
// (its storage reused), one draw call per batch, one shader for every shape, sprite and
// glyph. Shapes are drawn from their outlines (signed distances in pixels), so edges stay
// smooth at any size; glyphs read a distance atlas and move its edge for bold.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace Tamber::Platform {

class GlProgram;
class GlTextureCache;

class GlCanvasPass {
 public:
  /// Needs no GL yet: the shader and buffers are made by Prepare or the first Draw with quads.
  GlCanvasPass() = default;
  ~GlCanvasPass();
  GlCanvasPass(const GlCanvasPass&) = delete;
  GlCanvasPass& operator=(const GlCanvasPass&) = delete;

  /// Into the bound framebuffer of `drawable` pixels; textures must have been prepared.
  void Draw(const Engine::DrawList& list, Engine::Vec2i drawable, const GlTextureCache& textures);
  /// Compiles the shader and makes the buffers, once.
  void Prepare();
  bool IsPrepared() const { return _program != nullptr; }
  /// Draw calls made by the last Draw (benchmarks and tests).
  int LastDrawCalls() const { return _drawCalls; }

 private:
  struct Vertex {
    float X, Y, U, V;
    std::uint8_t Color[4];
    float LocalX, LocalY;
    float HalfWidth, HalfHeight, Param, Shape;
  };
  void Fill(const Engine::DrawList& list);
  void GrowIndices(std::size_t quads);

  std::unique_ptr<GlProgram> _program;
  int _screen = -1, _pixelRatio = -1, _texture = -1;
  unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
  std::size_t _indexQuads = 0;  // quads the index buffer covers
  std::vector<Vertex> _vertices;
  int _drawCalls = 0;
};

}  // namespace Tamber::Platform
