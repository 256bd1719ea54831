#include "platform/GlStillBoard.h"

#include "platform/GlHeaders.h"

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

GlStillBoard::~GlStillBoard() {
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteRenderbuffers(1, &_colors);
}

void GlStillBoard::Keep() {
  if (_targetSize != _size) {
    if (!_framebuffer) glGenFramebuffers(1, &_framebuffer), glGenRenderbuffers(1, &_colors);
    glBindRenderbuffer(GL_RENDERBUFFER, _colors);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colors);
    _targetSize = _size;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
  glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _held = true;
}

void GlStillBoard::Show() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A browser clears the window's buffer of the frame before that frame's first draw or
  // clear, and a copy counts as neither: without a clear of our own first, the copy would
  // be wiped by the browser's when the interface draws.
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Tamber::Platform
