#pragma once
// The board's last picture (its meshes and their shadows, before the interface goes over
// them), kept while the scene's part of the draw list stays exactly as it was: a board that
// stands still under a panel (the shop, the chest room, a video, a result that has faded
// in) is drawn once and then only copied, frame after frame, until anything in it moves,
// changes colour or comes or goes, or the window changes size. The copy is taken from the
// window itself, so it gives back exactly the pixels drawn there; only for a window without
// multisampling, whose pixels can be copied as they are.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace Tamber::Platform {

class GlStillBoard {
 public:
  GlStillBoard() = default;
  ~GlStillBoard();
  GlStillBoard(const GlStillBoard&) = delete;
  GlStillBoard& operator=(const GlStillBoard&) = delete;

  /// What a frame does with its board: draws it as usual (it differs from the last one),
  /// draws it and keeps a copy (it stood still for a frame), or only copies the kept
  /// picture into the window (it is the board that picture shows).
  enum class Step { Draw, Keep, Copy };
  Step Next(const Engine::DrawList& list, Engine::Vec2i size);
  /// Copies the board just drawn into the window's back buffer into the kept picture.
  void Keep();
  /// Copies the kept picture into the window's back buffer.
  void Show() const;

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
  // The kept picture: colours only, at the noted size.
  unsigned _framebuffer = 0;
  unsigned _colors = 0;
  Engine::Vec2i _targetSize{0, 0};
};

}  // namespace Tamber::Platform
