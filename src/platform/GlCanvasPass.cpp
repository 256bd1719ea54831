#include "platform/GlCanvasPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/GlHeaders.h"
#include "platform/GlProgram.h"
#include "platform/GlTextureCache.h"
#include "platform/ShaderSources.h"

namespace Tamber::Platform {

using namespace Engine;

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Which shapes each kind's shader draws (bit 1 << shape); one shader draws them all. A
// software renderer runs every branch of a shader at every pixel, so there a box pays only
// for its outline, not for the texture reads and the icons' curves; and a sharp box over
// the whole window (a screen's shade) for nothing but its colour: each of its pixels lies
// inside its outline by half a pixel or more, so the outline's edge covers all of them. The
// fourth kind, that fill, draws no shape's outline (0). A drawn canvas picture (a popup, as
// large as most of the window) reads its texture and nothing else.
constexpr std::size_t FillKind = 3;
constexpr std::array<int, 5> KindShapes = {
    1 << int(UiShape::Box) | 1 << int(UiShape::Circle),
    1 << int(UiShape::Sprite) | 1 << int(UiShape::Glyph),
    1 << int(UiShape::Cross) | 1 << int(UiShape::Arrow) | 1 << int(UiShape::Restart),
    0,
    1 << int(UiShape::Picture),
};

GlCanvasPass::GlCanvasPass(Shaders shaders) : _shaders(shaders) {
  const auto defineShapes = [](int shapes) {
    return "#define SHAPES " + std::to_string(shapes) + "\n" + ShaderSources::CanvasFragment;
  };
  if (_shaders == Shaders::One) {
    _programs[0].FragmentSource = defineShapes(0xff);
    return;
  }
  for (std::size_t kind = 0; kind < Kinds; ++kind) _programs[kind].FragmentSource = defineShapes(KindShapes[kind]);
}

bool GlCanvasPass::PrepareNext(unsigned texture, unsigned picture) {
  // Compiling a kind's shader and readying it are a step each, so that no one frame pays for both.
  for (; _preparedSteps < 2 * Kinds; ++_preparedSteps) {
    const std::size_t kind = _preparedSteps / 2;
    if (_programs[kind].FragmentSource.empty()) continue;
    if (_preparedSteps % 2 == 0) {
      if (_programs[kind].Linked) continue;
      Built(kind);
    } else {
      const bool pictures = kind == KindOf(UiShape::Picture);
      if (!pictures || picture) Ready(kind, pictures ? picture : texture);
    }
    return ++_preparedSteps < 2 * Kinds;
  }
  return false;
}

// A driver may finish a shader only when it first draws with it (Mesa's software one does,
// taking tens of milliseconds), and for the kind of texture it samples: one quad without area
// in the canvas's state, so that the first screen to show a new kind of quad pays nothing.
void GlCanvasPass::Ready(std::size_t kind, unsigned texture) {
  _vertices.assign(4, Vertex{});
  Upload(1);
  BeginState();
  glBindTexture(GL_TEXTURE_2D, texture);
  glUseProgram(_programs[kind].Linked->Id());
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  EndState();
}

void GlCanvasPass::ReadyShape(UiShape shape, unsigned texture) {
  const std::size_t kind = KindOf(shape);
  Built(kind);
  Ready(kind, texture);
}

void GlCanvasPass::Upload(std::size_t quads) {
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
               GL_STREAM_DRAW);
  GrowIndices(quads);
}

void GlCanvasPass::BeginState() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

void GlCanvasPass::EndState() {
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

bool GlCanvasPass::IsPrepared() const {
  for (const Program& program : _programs)
    if (!program.FragmentSource.empty() && !program.Linked) return false;
  return true;
}

std::size_t GlCanvasPass::KindOf(const UiQuad& quad, Vec2 screen) const {
  if (_shaders == Shaders::One) return 0;
  if (FillsTheWindow(quad, screen)) return FillKind;
  return KindOf(quad.Shape);
}

std::size_t GlCanvasPass::KindOf(UiShape shape) const {
  if (_shaders == Shaders::One) return 0;
  for (std::size_t kind = 0; kind < Kinds; ++kind)
    if (KindShapes[kind] & (1 << int(shape))) return kind;
  return 0;
}

GlCanvasPass::Program& GlCanvasPass::Built(std::size_t kind) {
  Program& program = _programs[kind];
  if (program.Linked) return program;
  program.Linked = std::make_unique<GlProgram>(ShaderSources::CanvasVertex, program.FragmentSource.c_str());
  program.Screen = program.Linked->Uniform("uScreen");
  program.PixelRatio = program.Linked->Uniform("uPixelRatio");
  program.Texture = program.Linked->Uniform("uTexture");
  if (!_vertexArray) MakeBuffers();
  return program;
}

void GlCanvasPass::MakeBuffers() {
  glGenVertexArrays(1, &_vertexArray);
  glBindVertexArray(_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, X)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, U)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, Color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, LocalX)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, HalfWidth)));
  glBindVertexArray(0);
}

GlCanvasPass::~GlCanvasPass() {
  if (!_vertexArray) return;
  glDeleteVertexArrays(1, &_vertexArray);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteBuffers(1, &_indexBuffer);
}

void GlCanvasPass::Fill(const DrawList& list) {
  _vertices.clear();
  for (const std::uint32_t index : _runs.Order()) {
    const UiQuad& quad = list.UiQuads[index];
    const Vec2 half = (quad.Max - quad.Min) * 0.5f;
    const std::uint8_t color[4] = {Byte(quad.Tint.r), Byte(quad.Tint.g), Byte(quad.Tint.b), Byte(quad.Tint.a)};
    const float shape = static_cast<float>(quad.Shape);
    // An arrow at rest points right: its corners are turned back by its quarter turns, so
    // that it shows turned anticlockwise.
    const float turn = quad.Shape == UiShape::Arrow ? quad.Param * 1.5707963f : 0.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    const auto corner = [&](float x, float y, float u, float v, float sx, float sy) {
      const float lx = sx * half.x, ly = sy * half.y;
      Vertex vertex{
          x,      y,      u,          v,    {color[0], color[1], color[2], color[3]}, c * lx + s * ly, -s * lx + c * ly,
          half.x, half.y, quad.Param, shape};
      _vertices.push_back(vertex);
    };
    const Vec2 &uv0 = quad.UvTopLeft, &uv1 = quad.UvBottomRight;
    corner(quad.Min.x, quad.Min.y, uv0.x, uv1.y, -1, -1);
    corner(quad.Max.x, quad.Min.y, uv1.x, uv1.y, 1, -1);
    corner(quad.Max.x, quad.Max.y, uv1.x, uv0.y, 1, 1);
    corner(quad.Min.x, quad.Max.y, uv0.x, uv0.y, -1, 1);
  }
}

void GlCanvasPass::GrowIndices(std::size_t quads) {
  if (quads <= _indexQuads) return;
  const std::size_t size = std::max(quads, _indexQuads * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(size * 6);
  for (std::uint32_t q = 0; q < size; ++q)
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  _indexQuads = size;
}

void GlCanvasPass::Draw(const DrawList& list, Vec2i drawable, const GlTextureCache& textures) {
  _drawCalls = 0;
  if (list.UiQuads.empty() || list.UiScreenSize.x <= 0.0f || list.UiScreenSize.y <= 0.0f) return;
  if (!_vertexArray) Built(KindOf(list.UiQuads.front(), list.UiScreenSize));
  _runs.Build(
      list, [this, &list](const UiQuad& quad) { return KindOf(quad, list.UiScreenSize); },
      [&textures](const Texture* texture) { return textures.Get(texture); });
  Fill(list);
  Upload(_vertices.size() / 4);
  glViewport(0, 0, drawable.x, drawable.y);
  BeginState();
  const float pixelRatio = static_cast<float>(drawable.y) / list.UiScreenSize.y;
  std::size_t current = Kinds;
  const auto use = [&](std::size_t kind) {
    if (kind == current) return;
    current = kind;
    const Program& program = Built(kind);
    glUseProgram(program.Linked->Id());
    glUniform2f(program.Screen, list.UiScreenSize.x, list.UiScreenSize.y);
    glUniform1f(program.PixelRatio, pixelRatio);
    glUniform1i(program.Texture, 0);
  };
  unsigned bound = 0;
  for (const CanvasRuns::Run& run : _runs.Runs()) {
    // A run of shapes only reads no texture: whatever is bound serves.
    if (run.Textured && run.Texture != bound) glBindTexture(GL_TEXTURE_2D, bound = run.Texture);
    use(run.Kind);
    const auto offset = static_cast<std::size_t>(run.First) * 6 * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.Count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
    ++_drawCalls;
  }
  EndState();
}

}  // namespace Tamber::Platform
