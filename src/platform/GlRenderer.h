#pragma once
// Draws a frame's draw list with OpenGL: every mesh with its material and its resolved
// colours, lit by the list's sun and ambient light, seen through the list's camera, with a
// soft blob shadow on the floor under each mesh that asks for one, then the canvases' quads
// over it all. It reads the list only. A board that stands still from frame to frame (under
// a panel, say) is drawn once and then copied into the window; so is a board that moves
// under a screen's backdrop fading in, once the backdrop is half opaque (StillUnderVeil).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "platform/GlCanvasPass.h"
#include "platform/GlMeshCache.h"
#include "platform/GlProgram.h"
#include "platform/GlStillBoard.h"
#include "platform/GlTextureCache.h"
#include "platform/PixelBuffer.h"
#include "platform/StillUnderVeil.h"

namespace Tamber::Platform {

class GlRenderTexture;
class GlSurface;

class GlRenderer : public Engine::IRenderer {
 public:
  /// How the work of a frame is spent. Full: the picture as graphics cards show it. Lean:
  /// nearly the same picture within a software renderer's means: matte surfaces lit at their
  /// corners rather than at every pixel (the same on flat faces), opaque surfaces drawn
  /// nearest first so that pixels hidden behind them are never shaded.
  enum class Path { Auto, Full, Lean };
  static constexpr int WholePictureFrames = Engine::WholePictureFrames;

  /// Needs the surface's GL context to be current. Auto takes Lean on a software renderer and
  /// Full elsewhere. Shaders are compiled when first drawn with; once the whole picture is
  /// shown (two frames), the rest are compiled and readied for each state they draw in, one a
  /// frame, then the pictures handed ahead are drawn, one a frame; a shader that does not
  /// build throws std::runtime_error from there.
  explicit GlRenderer(GlSurface& surface, Path path = Path::Auto);
  ~GlRenderer() override;

  /// Draws into the window; a list without a camera shows a plain background.
  void Render(const Engine::DrawList& list) override;
  void Present() override;
  /// Shows a frame of plain `background` at once, needing no shader: the window's first
  /// picture while the game is still being built. Not counted as a frame shown.
  void ShowBackground(const Engine::Color& background);
  /// The first frame drawn into the window shows the board's surfaces alone, all through one
  /// shader: the shaded surfaces' one on a graphics card, the one lit at the corners on the
  /// Lean path (the board without highlights or sprinkles, compiled in a third of the time);
  /// their shadows, highlights, the interface and its pictures join in the next frame. With a
  /// cold shader cache a software renderer then finishes one small shader before the board
  /// shows instead of five. The program's windows ask for it; a test's one frame does not.
  void SetBoardFirst(bool boardFirst) { _boardFirst = boardFirst; }
  /// Compiles the shader of a board-first start's first frame and has the driver finish it
  /// with a draw that covers nothing, in that frame's state: meant for the time the game is
  /// being built beside it, so that the frame itself pays nothing for it.
  void PrepareBoardFirst();
  /// Draws the list into `target` instead of the window (its camera's aspect should be the
  /// target's); a list without a camera: its canvas quads on its background, alpha kept.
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
  /// Draw calls the meshes' surfaces and their shadows took in the last frame drawn.
  int SurfaceDrawCalls() const { return _surfaceDraws; }
  int ShadowDrawCalls() const { return _shadowDraws; }
  /// Textures held on the GPU for the canvases.
  std::size_t CanvasTextureCount() const { return _textures.Count(); }
  Path DrawingPath() const { return _path; }
  /// Shader programs compiled so far.
  int BuiltPrograms() const;
  /// Whether every shader has been readied in each of its states.
  bool IsWarmedUp() const { return _warmUp == WarmUp::Done; }

 private:
  /// Where a surface shader's values go, looked up once (-1 where a shader has no such value).
  struct SurfaceUniforms {
    explicit SurfaceUniforms(const GlProgram& program);
    int ViewProjection, LightDirection, LightColor, Ambient, Eye;
    int Model, NormalMatrix, BaseColor, AccentColor, Shading, Shade, Sprinkles, SprinkleDensity, SprinkleColors;
  };
  struct SurfaceShader {
    SurfaceShader(const char* vertex, const char* fragment) : Program(vertex, fragment) {}
    /// Binds the program, compiled on first use, and tells where its values go.
    const SurfaceUniforms& Use();
    GlDeferredProgram Program;
    std::optional<SurfaceUniforms> Uniforms;
  };
  enum class SurfaceState { Opaque, SeeThrough };
  // What is readied after the whole picture, a step a frame. First what a board standing
  // still is kept and copied with (the pictures' states, which the icons drawn ahead share,
  // and the copy's compile: its first copy readies it), so that under the first panel the
  // board is only copied while the rest is readied; the dust's picture state waits until
  // then, the dust showing only for a moment after a roll, on a board that moves. Then the
  // window's states the first frames did not draw with; then the canvas; then the canvas's
  // boxes and glyphs into a picture (a popup's page of text drawn once and shown as one quad).
  enum class WarmUp {
    PictureFull,
    PictureMatte,
    PictureShadows,
    CopyCompiled,
    PictureDust,
    Full,
    Matte,
    Shadows,
    Dust,
    Canvas,
    PictureBoxes,
    PictureGlyphs,
    Done
  };
  void PrepareTextures(const Engine::DrawList& list);
  /// What the frame does with its board: drawn, or (standing still) kept or copied.
  GlStillBoard::Step BoardStep(const Engine::DrawList& list, Engine::Vec2i size, bool boardOnly);
  /// Whether a board that moves (`board`) is held still under a screen's backdrop fading in.
  StillUnderVeil::Step VeilStep(const Engine::DrawList& list, bool boardOnly, GlStillBoard::Step board);
  /// Readies the next shader and state the frames so far have not drawn with (`list`: the
  /// frame's, which says whether the game may show a group picture).
  void WarmUpNext(const Engine::DrawList& list);
  /// Where a step draws: the window, or a stand-in for the pictures its state is drawn into,
  /// whose colour format (and a depth buffer or none) the driver readies its states for anew.
  unsigned WarmUpTarget(WarmUp step);
  void WarmSurface(SurfaceShader& shader, SurfaceState state);
  void WarmShadows();
  void DrawNothing(int viewProjection);
  void BeginSeeThroughState();
  void EndSeeThroughState();
  const GlProgram& BeginShadowState();
  void EndShadowState();
  SurfaceShader& BoardFirstShader() { return _path == Path::Lean ? _matteShader : _fullShader; }
  void OrderOpaque(const Engine::DrawList& list);
  /// `board`: whether the board is drawn, drawn and kept before the interface goes over it,
  /// or copied from the kept picture.
  void DrawFrame(const Engine::DrawList& list, Engine::Vec2i size, bool boardOnly = false,
                 GlStillBoard::Step board = GlStillBoard::Step::Draw);
  /// The meshes and their shadows over the camera's background (the surfaces alone when
  /// `boardOnly`).
  void DrawBoard(const Engine::DrawList& list, bool boardOnly);
  void DrawSurfaces(const Engine::DrawList& list, const glm::mat4& viewProjection, bool boardOnly);
  void BeginOpaqueState();
  template <class Pick>
  void DrawSurfacePass(SurfaceShader& shader, const Engine::DrawList& list, const glm::mat4& viewProjection,
                       Pick&& pick);
  void DrawSurface(const SurfaceUniforms& uniforms, const Engine::MeshDraw& draw);
  void DrawShadows(const Engine::DrawList& list, const glm::mat4& viewProjection);

  GlSurface& _surface;
  Path _path;
  int _surfaceDraws = 0;
  int _shadowDraws = 0;
  SurfaceShader _fullShader;
  SurfaceShader _matteShader;
  GlDeferredProgram _shadowProgram;
  GlMeshCache _meshes;
  std::shared_ptr<const Engine::Mesh> _shadowQuad;
  GlTextureCache _textures;
  std::deque<std::shared_ptr<const Engine::Texture>> _ahead;  // handed ahead, not drawn yet
  // While warming, small targets stand in for the pictures: a scene's, with a depth buffer
  // (the skins' icons drawn ahead, a still board's), and one of canvas quads, without.
  std::unique_ptr<GlRenderTexture> _sceneStandIn;
  std::unique_ptr<GlRenderTexture> _canvasStandIn;
  GlCanvasPass _canvas;
  std::optional<GlStillBoard> _stillBoard;  ///< none for a multisampled window
  StillUnderVeil _underVeil;
  PixelBuffer* _capture = nullptr;
  bool _boardFirst = false;
  int _framesSincePurge = 0;
  int _framesShown = 0;
  WarmUp _warmUp{};  // the next step
  // The order the surfaces are drawn in, and (Lean) each one's distance from the eye; kept
  // between frames so that ordering allocates nothing.
  std::vector<std::uint32_t> _order;
  std::vector<float> _distance;
};

}  // namespace Tamber::Platform
