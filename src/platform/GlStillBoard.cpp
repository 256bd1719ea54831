#include "platform/GlStillBoard.h"

#include "platform/GlHeaders.h"
#include "platform/GlRenderTexture.h"

namespace Tamber::Platform {

using namespace Engine;

namespace {
bool SameCamera(const CameraView& a, const CameraView& b) {
  return a.View == b.View && a.Projection == b.Projection && a.Eye == b.Eye && a.Background == b.Background;
}

bool SameLight(const LightView& a, const LightView& b) {
  return a.Direction == b.Direction && a.LightColor == b.LightColor && a.Intensity == b.Intensity &&
         a.Ambient == b.Ambient;
}

bool SameDraw(const MeshDraw& a, const MeshDraw& b) {
  return a.Mesh == b.Mesh && a.Material == b.Material && a.Model == b.Model && a.BaseColor == b.BaseColor &&
         a.AccentColor == b.AccentColor && a.ShadowRadius == b.ShadowRadius && a.ShadowHole == b.ShadowHole &&
         a.Shade == b.Shade;
}

bool SameSprinkles(const Sprinkles& a, const Sprinkles& b) {
  return a.Enabled == b.Enabled && a.Density == b.Density && a.Colors == b.Colors;
}
}  // namespace

GlStillBoard::Step GlStillBoard::Next(const DrawList& list, Vec2i size) {
  const bool same = _noted && size == _size && SameBoard(list);
  if (same) return _held ? Step::Copy : Step::Keep;
  Note(list, size);
  return Step::Draw;
}

bool GlStillBoard::SameBoard(const DrawList& list) const {
  if (!list.HasCamera || !SameCamera(list.Camera, _camera) || !SameLight(list.Light, _light) ||
      list.Meshes.size() != _meshes.size())
    return false;
  for (std::size_t i = 0; i < _meshes.size(); ++i) {
    const MeshDraw& draw = list.Meshes[i];
    if (!SameDraw(draw, _meshes[i]) || draw.Material->GetShading() != _materials[i].Shading ||
        !SameSprinkles(draw.Material->GetSprinkles(), _materials[i].Sprinkles))
      return false;
  }
  return true;
}

void GlStillBoard::Note(const DrawList& list, Vec2i size) {
  _held = false;
  _noted = list.HasCamera;
  _size = size;
  _camera = list.Camera;
  _light = list.Light;
  _meshes.assign(list.Meshes.begin(), list.Meshes.end());  // reuses its storage once grown
  _materials.resize(_meshes.size());
  for (std::size_t i = 0; i < _meshes.size(); ++i)
    _materials[i] = {_meshes[i].Material->GetShading(), _meshes[i].Material->GetSprinkles()};
}

namespace {
// One triangle over the whole window; each pixel takes the picture's texel under it, so the
// copy is exact.
const char* const CopyVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";
// A plain read of the picture, which a software renderer copies row by row.
const char* const CopyFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";
}  // namespace

GlStillBoard::GlStillBoard() : _copy(CopyVertex, CopyFragment) {}

GlStillBoard::~GlStillBoard() {
  glDeleteVertexArrays(1, &_vertexArray);
}

bool GlStillBoard::PictureFits() const { return _target && _target->Size() == _size; }

void GlStillBoard::BeginKeep() {
  if (!PictureFits()) {
    _target.reset();  // the old one goes first: two window-sized pictures never coexist
    _target = std::make_unique<GlRenderTexture>(_size.x, _size.y, GlRenderTexture::Sampling::Nearest);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _target->Framebuffer());
  _held = true;
}

bool GlStillBoard::EndKeep() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!_copied) return false;
  Show();
  return true;
}

void GlStillBoard::Show() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!_vertexArray) glGenVertexArrays(1, &_vertexArray);
  const GlProgram& program = _copy.Get();
  glUseProgram(program.Id());
  glUniform1i(program.Uniform("uPicture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _target->Texture());
  // No blending, no culling, no depth test: a software renderer then copies the picture as a
  // plain blit, 0.4-1.5 ms sooner at every copy than through its general way of running (the
  // depth test on took that way), for some 15 ms more to ready it at the first copy on a cold
  // shader cache, in a frame that draws no board.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(_vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  _copied = true;
}

}  // namespace Tamber::Platform
