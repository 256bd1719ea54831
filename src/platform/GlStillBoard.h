#pragma once
// The board's last picture (its meshes and their shadows, before the interface goes over
// them), kept while the scene's part of the draw list stays exactly as it was: a board that
// stands still under a panel (the shop, the chest room, a video, a result that has faded
// in) is drawn once and then only copied, frame after frame, until anything in it moves,
// changes colour or comes or goes, or the window changes size. The board that stands still
// is drawn into a picture of its own, at the window's size, which a shader of its own copies
// into the window texel for pixel. A copy from the window's buffer into one of another
// layout and back would have the driver build converting shaders at the first copies,
// frames of tens of milliseconds. The driver finishes this one at its first copy: the first
// board kept is also drawn into the window, so that the frame which pays for finishing the
// copy is one that draws no board. The picture and its depth buffer stay from one Keep to
// the next while the window keeps its size: a new pair each time made the frame that keeps
// a third slower (fresh memory for the driver to fault in and clear). Only for a window
// without multisampling, whose pixels a single-sampled picture gives back.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "platform/GlProgram.h"

namespace Tamber::Platform {

class GlRenderTexture;

class GlStillBoard {
 public:
  GlStillBoard();
  ~GlStillBoard();
  GlStillBoard(const GlStillBoard&) = delete;
  GlStillBoard& operator=(const GlStillBoard&) = delete;

  /// What a frame does with its board: draws it as usual (it differs from the last one),
  /// draws it and keeps a copy (it stood still for a frame), or only copies the kept
  /// picture into the window (it is the board that picture shows).
  enum class Step { Draw, Keep, Copy };
  Step Next(const Engine::DrawList& list, Engine::Vec2i size);
  /// Binds the picture, at the size last noted (made anew at a new size), for the board to be
  /// drawn into (a Keep step, or a board held still under a screen's backdrop), then EndKeep.
  void BeginKeep();
  /// Keeps the picture drawn and copies it into the window's back buffer (bound after);
  /// false when it was not copied (the first picture kept), the board to be drawn there too.
  bool EndKeep();
  /// Copies the kept picture into the window's back buffer (bound after).
  void Show();
  /// Compiles the copy's shader.
  void Compile() { _copy.Get(); }
  /// Whether the kept picture has been copied once (the driver has finished the copy).
  bool Copied() const { return _copied; }
  /// Whether the picture is of the size last noted (the window's).
  bool PictureFits() const;
  /// The kept picture shows a board that has moved on since (held still under a backdrop):
  /// the next frame notes its board anew.
  void Forget() { _noted = _held = false; }

 private:
  /// What of a material a draw's picture depends on beyond its resolved colours.
  struct MaterialLook {
    Engine::Shading Shading = Engine::Shading::Matte;
    Engine::Sprinkles Sprinkles;
  };
  bool SameBoard(const Engine::DrawList& list) const;
  void Note(const Engine::DrawList& list, Engine::Vec2i size);

  Engine::CameraView _camera;
  Engine::LightView _light;
  std::vector<Engine::MeshDraw> _meshes;
  std::vector<MaterialLook> _materials;
  Engine::Vec2i _size{0, 0};
  bool _noted = false;
  bool _held = false;
  bool _copied = false;                      // once, so that the driver has finished the copy's shader
  std::unique_ptr<GlRenderTexture> _target;  // what a Keep step draws the board into, and its picture
  GlDeferredProgram _copy;
  unsigned _vertexArray = 0;  // none of the copy's corners come from a buffer
};

}  // namespace Tamber::Platform
