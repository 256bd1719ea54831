#include "platform/GlRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Meshes.h"
#include "platform/GlHeaders.h"
#include "platform/GlProgram.h"
#include "platform/GlRenderTexture.h"
#include "platform/GlSurface.h"
#include "platform/ShaderSources.h"
#include "platform/SoftwareRenderer.h"

namespace Tamber::Platform {

using namespace Engine;

namespace {
// A blob fades out as its object rises; by this height above the floor it is gone.
constexpr float ShadowFadeHeight = 3.0f;
constexpr float ShadowStrength = 0.3f;

void SetColor(int location, const Color& color) { glUniform4f(location, color.r, color.g, color.b, color.a); }
void SetVec3(int location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
void SetMatrix(int location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
Vec3 Rgb(const Color& color, float scale = 1.0f) { return Vec3(color.r, color.g, color.b) * scale; }
}  // namespace

GlRenderer::SurfaceUniforms::SurfaceUniforms(const GlProgram& p)
    : ViewProjection(p.Uniform("uViewProjection")),
      LightDirection(p.Uniform("uLightDirection")),
      LightColor(p.Uniform("uLightColor")),
      Ambient(p.Uniform("uAmbient")),
      Eye(p.Uniform("uEye")),
      Model(p.Uniform("uModel")),
      NormalMatrix(p.Uniform("uNormalMatrix")),
      BaseColor(p.Uniform("uBaseColor")),
      AccentColor(p.Uniform("uAccentColor")),
      Shading(p.Uniform("uShading")),
      Shade(p.Uniform("uShade")),
      Sprinkles(p.Uniform("uSprinkles")),
      SprinkleDensity(p.Uniform("uSprinkleDensity")),
      SprinkleColors(p.Uniform("uSprinkleColors")) {}

const GlRenderer::SurfaceUniforms& GlRenderer::SurfaceShader::Use() {
  const GlProgram& program = Program.Get();
  if (!Uniforms) Uniforms.emplace(program);
  glUseProgram(program.Id());
  return *Uniforms;
}

namespace {
bool IsPlainMatte(const Material& material) {
  return material.GetShading() == Shading::Matte && !material.GetSprinkles().Enabled;
}

bool IsOpaque(const MeshDraw& draw) { return draw.BaseColor.a >= 1.0f; }

// Whether the interface hides the whole board; a board-first frame draws the board alone.
bool Covered(const DrawList& list, bool boardOnly) { return list.UiCover >= 0 && !boardOnly; }

GlRenderer::Path ChoosePath(GlRenderer::Path path) {
  if (path != GlRenderer::Path::Auto) return path;
  return IsSoftwareRenderer(CurrentRendererName()) ? GlRenderer::Path::Lean : GlRenderer::Path::Full;
}
}  // namespace

GlRenderer::GlRenderer(GlSurface& surface, Path path)
    : _surface(surface),
      _path(ChoosePath(path)),
      _fullShader(ShaderSources::SurfaceVertex, ShaderSources::SurfaceFragment),
      _matteShader(_path == Path::Lean ? ShaderSources::LitMatteVertex : ShaderSources::SurfaceVertex,
                   _path == Path::Lean ? ShaderSources::LitMatteFragment : ShaderSources::MatteFragment),
      _shadowProgram(ShaderSources::ShadowVertex, ShaderSources::ShadowFragment),
      _shadowQuad(Meshes::Quad()),
      _textures([this](const DrawList& picture, GlRenderTexture& target) { RenderToTexture(picture, target); }),
      _canvas(_path == Path::Lean ? GlCanvasPass::Shaders::PerKind : GlCanvasPass::Shaders::One) {
  // A copy gives a single-sampled window's pixels back exactly; a multisampled one keeps
  // drawing every frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  int sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  if (sampleBuffers == 0) _stillBoard.emplace();
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const DrawList& list) {
  const Vec2i size = _surface.DrawableSize();
  // Pictures are drawn with as many texels as the window shows them with.
  if (list.UiScreenSize.y > 0.0f) {
    const float pixelRatio = static_cast<float>(size.y) / list.UiScreenSize.y;
    _textures.SetPictureScale(list.UiScale * pixelRatio);
    _textures.SetPixelRatio(pixelRatio);
  }
  if (list.Ahead) _ahead.push_back(list.Ahead);
  // The board's surfaces and nothing else in the first frame of a board-first start.
  const bool boardOnly = _boardFirst && _framesShown == 0 && list.HasCamera;
  const GlStillBoard::Step board = BoardStep(list, size, boardOnly);
  const StillUnderVeil::Step veiled = VeilStep(list, boardOnly, board);
  // Once the whole picture is out, whatever it did not need is made ready, a piece a frame:
  // first the shaders in their states, then the pictures handed ahead, so that no frame pays
  // for two of them. A frame that keeps a still picture (drawing into it, then copying it) or
  // copies the board for the first time (the driver finishing the copy) readies nothing more.
  const bool busy = board == GlStillBoard::Step::Keep || veiled == StillUnderVeil::Step::Keep ||
                    (board == GlStillBoard::Step::Copy && !_stillBoard->Copied());
  if (_framesShown >= WholePictureFrames && !busy) {
    if (!IsWarmedUp()) {
      WarmUpNext(list);
    } else if (!_ahead.empty()) {
      _textures.Prepare(*_ahead.front());
      _ahead.pop_front();
    }
  }
  // Textures and meshes nobody holds any more are let go now and then, not every frame.
  if (++_framesSincePurge >= 300) {
    _framesSincePurge = 0;
    _textures.Purge();
    _meshes.Purge();
  }
  if (!boardOnly) PrepareTextures(list);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A board held still under a backdrop is kept and copied as a still one is.
  switch (veiled) {
    case StillUnderVeil::Step::Draw:
      DrawFrame(list, size, boardOnly, board);
      break;
    case StillUnderVeil::Step::Keep:
      DrawFrame(list, size, boardOnly, GlStillBoard::Step::Keep);
      // The picture is of a board that moves on: should it stand still from now on, it is
      // kept anew.
      _stillBoard->Forget();
      break;
    case StillUnderVeil::Step::Copy:
      DrawFrame(list, size, boardOnly, GlStillBoard::Step::Copy);
      break;
  }
}

StillUnderVeil::Step GlRenderer::VeilStep(const DrawList& list, bool boardOnly, GlStillBoard::Step board) {
  // A board that stands still is copied already, and one the interface hides is not drawn:
  // only a board that moves is held still under a backdrop. Only once every state the still
  // picture is drawn in is ready and its copy readied (so that the picture kept is copied,
  // not drawn twice).
  const bool moving = board == GlStillBoard::Step::Draw && list.HasCamera && !Covered(list, boardOnly);
  if (!_stillBoard || boardOnly || !moving || !_stillBoard->Copied() || !IsWarmedUp()) {
    _underVeil.Forget();
    return StillUnderVeil::Step::Draw;
  }
  // A picture of another size than the window's (it changed) is kept anew, not copied.
  if (!_stillBoard->PictureFits()) _underVeil.Forget();
  return _underVeil.Next(list);
}

GlStillBoard::Step GlRenderer::BoardStep(const DrawList& list, Vec2i size, bool boardOnly) {
  if (!_stillBoard || boardOnly || Covered(list, boardOnly)) return GlStillBoard::Step::Draw;
  // Noted from the first frames on; kept once the copy is compiled and the pictures' states
  // it is drawn in are ready (the dust's only for a board with dust in it).
  const GlStillBoard::Step step = _stillBoard->Next(list, size);
  const bool seeThrough =
      std::any_of(list.Meshes.begin(), list.Meshes.end(), [](const MeshDraw& d) { return !IsOpaque(d); });
  const bool ready = _warmUp > WarmUp::CopyCompiled && (_warmUp > WarmUp::PictureDust || !seeThrough);
  return ready ? step : GlStillBoard::Step::Draw;
}

void GlRenderer::PrepareTextures(const DrawList& list) {
  for (const UiBatch& batch : list.UiBatches)
    if (batch.Texture) _textures.Prepare(*batch.Texture);
}

void GlRenderer::RenderToTexture(const DrawList& list, GlRenderTexture& target) {
  PrepareTextures(list);
  glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
  if (list.HasCamera) {
    DrawFrame(list, target.Size());
  } else {
    // A picture of canvas quads alone keeps its background's alpha: clear, where the window
    // is to show through it.
    const Vec2i size = target.Size();
    glViewport(0, 0, size.x, size.y);
    const Color& background = list.Camera.Background;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _canvas.Draw(list, size, _textures);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present() {
  if (_capture) {
    *_capture = ReadFrame();
    _capture = nullptr;
  }
  _surface.SwapBuffers();
  ++_framesShown;
}

void GlRenderer::ShowBackground(const Color& background) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const Vec2i size = _surface.DrawableSize();
  glViewport(0, 0, size.x, size.y);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _surface.SwapBuffers();
}

namespace {
// A small target standing in for pictures while warming; its sides are no power of two, as a
// window's and a picture's seldom are.
GlRenderTexture& StandIn(std::unique_ptr<GlRenderTexture>& target, GlRenderTexture::Depth depth) {
  if (!target) target = std::make_unique<GlRenderTexture>(3, 3, GlRenderTexture::Sampling::Linear, depth);
  return *target;
}
}  // namespace

unsigned GlRenderer::WarmUpTarget(WarmUp step) {
  switch (step) {
    case WarmUp::PictureFull:
    case WarmUp::PictureMatte:
    case WarmUp::PictureShadows:
    case WarmUp::PictureDust:
      return StandIn(_sceneStandIn, GlRenderTexture::Depth::Buffer).Framebuffer();
    case WarmUp::PictureBoxes:
    case WarmUp::PictureGlyphs:
      return StandIn(_canvasStandIn, GlRenderTexture::Depth::None).Framebuffer();
    default:
      return 0;
  }
}

void GlRenderer::WarmUpNext(const DrawList& list) {
  if (IsWarmedUp()) return;
  const WarmUp step = _warmUp;
  glBindFramebuffer(GL_FRAMEBUFFER, WarmUpTarget(step));
  switch (step) {
    case WarmUp::PictureFull:
    case WarmUp::Full:
      WarmSurface(_fullShader, SurfaceState::Opaque);
      break;
    case WarmUp::PictureMatte:
    case WarmUp::Matte:
      WarmSurface(_matteShader, SurfaceState::Opaque);
      break;
    case WarmUp::PictureShadows:
    case WarmUp::Shadows:
      WarmShadows();
      break;
    case WarmUp::PictureDust:
    case WarmUp::Dust:
      WarmSurface(_matteShader, SurfaceState::SeeThrough);
      break;
    case WarmUp::CopyCompiled:  // readied by its first copy, in a frame that draws no board
      if (_stillBoard) _stillBoard->Compile();
      break;
    case WarmUp::Canvas: {
      // The drawn pictures' shader only for a game that may show one (tens of milliseconds).
      const unsigned picture = list.UiPictures ? StandIn(_canvasStandIn, GlRenderTexture::Depth::None).Texture() : 0;
      if (_canvas.PrepareNext(_textures.Get(nullptr), picture)) return;  // more of the canvas next frame
      break;
    }
    case WarmUp::PictureBoxes:
      if (list.UiPictures) _canvas.ReadyShape(UiShape::Box, _textures.Get(nullptr));
      break;
    case WarmUp::PictureGlyphs:  // the font's atlas has the texel format of every other texture
      if (list.UiPictures) _canvas.ReadyShape(UiShape::Glyph, _textures.Get(nullptr));
      break;
    case WarmUp::Done:
      break;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (step == WarmUp::PictureDust) _sceneStandIn.reset();
  if (step == WarmUp::PictureGlyphs) _canvasStandIn.reset();
  _warmUp = static_cast<WarmUp>(static_cast<int>(step) + 1);
}

int GlRenderer::BuiltPrograms() const {
  return int(_fullShader.Program.IsBuilt()) + int(_matteShader.Program.IsBuilt()) + int(_shadowProgram.IsBuilt()) +
         int(_canvas.IsPrepared());
}

PixelBuffer GlRenderer::ReadFrame() const {
  const Vec2i size = _surface.DrawableSize();
  PixelBuffer pixels(size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
  // The window is opaque whatever its buffer keeps in alpha; so are its screenshots.
  for (std::size_t i = 3; i < pixels.Bytes().size(); i += 4) pixels.Data()[i] = 255;
  return pixels;
}

unsigned GlRenderer::TakeError() const { return glGetError(); }

void GlRenderer::Finish() const { glFinish(); }

void GlRenderer::DrawFrame(const DrawList& list, Vec2i size, bool boardOnly, GlStillBoard::Step board) {
  _surfaceDraws = _shadowDraws = 0;
  glViewport(0, 0, size.x, size.y);
  // The board stands as it was kept: copied rather than drawn. An opaque backdrop over all
  // of the interface hides it: not drawn at all.
  if (board == GlStillBoard::Step::Copy) {
    _stillBoard->Show();
  } else if (list.HasCamera && !Covered(list, boardOnly)) {
    const bool keep = board == GlStillBoard::Step::Keep;
    if (keep) _stillBoard->BeginKeep();
    DrawBoard(list, boardOnly);
    // The first board kept is drawn into the window too, not copied.
    if (keep && !_stillBoard->EndKeep()) DrawBoard(list, boardOnly);
  } else {
    // Nothing to look through, or nothing of it shows: the list's background (the default
    // camera's), opaque.
    const Color& background = list.Camera.Background;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!boardOnly) _canvas.Draw(list, size, _textures);
}

void GlRenderer::DrawBoard(const DrawList& list, bool boardOnly) {
  const Color& background = list.Camera.Background;
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = list.Camera.Projection * list.Camera.View;
  DrawSurfaces(list, viewProjection, boardOnly);
  if (!boardOnly) DrawShadows(list, viewProjection);
}

void GlRenderer::BeginOpaqueState() {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The view flips our left-handed world into OpenGL's right-handed one, which turns the
  // meshes' counter-clockwise faces clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
}

void GlRenderer::PrepareBoardFirst() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const Vec2i size = _surface.DrawableSize();
  glViewport(0, 0, size.x, size.y);
  WarmSurface(BoardFirstShader(), SurfaceState::Opaque);
}

void GlRenderer::BeginSeeThroughState() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

void GlRenderer::EndSeeThroughState() {
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// A driver may finish a shader for a state only at its first draw in that state (Mesa's
// software one does, taking tens of milliseconds): a draw that covers nothing, its corners
// all at one point, does that without a frame waiting for it later.
void GlRenderer::DrawNothing(int viewProjection) {
  SetMatrix(viewProjection, glm::mat4(0.0f));
  const GlMeshCache::GpuMesh& mesh = _meshes.Get(_shadowQuad);  // the board's meshes' vertex layout
  glBindVertexArray(mesh.VertexArray);
  glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlRenderer::WarmSurface(SurfaceShader& shader, SurfaceState state) {
  BeginOpaqueState();
  if (state == SurfaceState::SeeThrough) BeginSeeThroughState();
  DrawNothing(shader.Use().ViewProjection);
  if (state == SurfaceState::SeeThrough) EndSeeThroughState();
}

void GlRenderer::WarmShadows() {
  BeginOpaqueState();  // the shadows are drawn over the opaque surfaces, in their depth test
  BeginShadowState();
  DrawNothing(_shadowProgram.Get().Uniform("uViewProjection"));
  EndShadowState();
}

void GlRenderer::DrawSurfaces(const DrawList& list, const glm::mat4& viewProjection, bool boardOnly) {
  BeginOpaqueState();
  OrderOpaque(list);
  if (boardOnly) {
    DrawSurfacePass(BoardFirstShader(), list, viewProjection, [](const MeshDraw& d) { return IsOpaque(d); });
  } else {
    DrawSurfacePass(_matteShader, list, viewProjection,
                    [](const MeshDraw& d) { return IsOpaque(d) && IsPlainMatte(*d.Material); });
    DrawSurfacePass(_fullShader, list, viewProjection,
                    [](const MeshDraw& d) { return IsOpaque(d) && !IsPlainMatte(*d.Material); });
  }
  // The see-through ones (the dust) last, blended over the rest, without hiding what lies
  // behind them from each other; each through the shader of its opaque kind.
  if (!boardOnly) {
    BeginSeeThroughState();
    DrawSurfacePass(_matteShader, list, viewProjection,
                    [](const MeshDraw& d) { return !IsOpaque(d) && IsPlainMatte(*d.Material); });
    DrawSurfacePass(_fullShader, list, viewProjection,
                    [](const MeshDraw& d) { return !IsOpaque(d) && !IsPlainMatte(*d.Material); });
    EndSeeThroughState();
  }
  glBindVertexArray(0);
}

void GlRenderer::OrderOpaque(const DrawList& list) {
  const auto count = static_cast<std::uint32_t>(list.Meshes.size());
  _order.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) _order[i] = i;
  if (_path != Path::Lean) return;
  // Nearest first: the depth test then turns away what lies behind before it is shaded.
  _distance.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const Vec3 offset = Vec3(list.Meshes[i].Model[3]) - list.Camera.Eye;
    _distance[i] = glm::dot(offset, offset);
  }
  std::sort(_order.begin(), _order.end(),
            [this](std::uint32_t a, std::uint32_t b) { return _distance[a] < _distance[b]; });
}

template <class Pick>
void GlRenderer::DrawSurfacePass(SurfaceShader& shader, const DrawList& list, const glm::mat4& viewProjection,
                                 Pick&& pick) {
  bool any = false;
  for (const MeshDraw& draw : list.Meshes) any = any || pick(draw);
  if (!any) return;
  const SurfaceUniforms& u = shader.Use();
  const LightView& light = list.Light;
  SetMatrix(u.ViewProjection, viewProjection);
  SetVec3(u.LightDirection, light.Direction);
  SetVec3(u.LightColor, Rgb(light.LightColor, light.Intensity));
  SetVec3(u.Ambient, Rgb(light.Ambient));
  SetVec3(u.Eye, list.Camera.Eye);
  for (const std::uint32_t i : _order)
    if (pick(list.Meshes[i])) DrawSurface(u, list.Meshes[i]);
}

void GlRenderer::DrawSurface(const SurfaceUniforms& u, const MeshDraw& draw) {
  const Material& material = *draw.Material;
  SetMatrix(u.Model, draw.Model);
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(draw.Model)));
  glUniformMatrix3fv(u.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
  SetColor(u.BaseColor, draw.BaseColor);
  SetColor(u.AccentColor, draw.AccentColor);
  glUniform1i(u.Shading, static_cast<int>(material.GetShading()));
  glUniform1f(u.Shade, draw.Shade);
  const Sprinkles& sprinkle = material.GetSprinkles();
  glUniform1i(u.Sprinkles, sprinkle.Enabled ? 1 : 0);
  if (sprinkle.Enabled) {
    glUniform1f(u.SprinkleDensity, sprinkle.Density);
    glUniform4fv(u.SprinkleColors, 4, &sprinkle.Colors[0].r);
  }
  const GlMeshCache::GpuMesh& gpu = _meshes.Get(draw.Mesh);
  glBindVertexArray(gpu.VertexArray);
  glDrawElements(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr);
  ++_surfaceDraws;
}

void GlRenderer::DrawShadows(const DrawList& list, const glm::mat4& viewProjection) {
  const bool any =
      std::any_of(list.Meshes.begin(), list.Meshes.end(), [](const MeshDraw& d) { return d.ShadowRadius > 0; });
  if (!any) return;
  const GlProgram& program = BeginShadowState();
  SetMatrix(program.Uniform("uViewProjection"), viewProjection);
  const int model = program.Uniform("uModel"), strength = program.Uniform("uStrength"), hole = program.Uniform("uHole");
  const GlMeshCache::GpuMesh& quad = _meshes.Get(_shadowQuad);
  glBindVertexArray(quad.VertexArray);
  for (const MeshDraw& draw : list.Meshes) {
    const float radius = draw.ShadowRadius;
    if (radius <= 0.0f) continue;
    const Vec3 position(draw.Model[3]);
    const float fade = std::clamp(1.0f - position.y / ShadowFadeHeight, 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    const glm::mat4 blob = glm::scale(glm::translate(glm::mat4(1.0f), Vec3(position.x, 0.003f, position.z)),
                                      Vec3(2.0f * radius, 1.0f, 2.0f * radius));
    SetMatrix(model, blob);
    glUniform1f(strength, ShadowStrength * fade);
    glUniform1f(hole, draw.ShadowHole);
    glDrawElements(GL_TRIANGLES, quad.IndexCount, GL_UNSIGNED_INT, nullptr);
    ++_shadowDraws;
  }
  glBindVertexArray(0);
  EndShadowState();
}

const GlProgram& GlRenderer::BeginShadowState() {
  const GlProgram& program = _shadowProgram.Get();
  glUseProgram(program.Id());
  BeginSeeThroughState();
  // Lifted a hair above the floor and pulled forward in depth, so it never fights the tiles.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  return program;
}

void GlRenderer::EndShadowState() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  EndSeeThroughState();
}

}  // namespace Tamber::Platform
