#pragma once
// The board's last picture (its meshes and their shadows, before the interface goes over
// them), kept while the scene's part of the draw list stays exactly as it was: a board that
// stands still under a panel (the shop, the chest room, a video, a result that has faded
// in) is drawn once and then only copied, frame after frame, until anything in it moves,
// changes colour or comes or goes, or the window changes size. Only for a window without
// multisampling, whose pixels a copy gives back exactly.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "platform/GlRenderTexture.h"

namespace Tamber::Platform {

class GlStillBoard {
 public:
  /// What a frame does with its board: draws it as usual (it differs from the last one),
  /// draws it into the kept picture and copies that (it stood still for a frame), or only
  /// copies the kept picture (it is the board that picture shows).
  enum class Step { Draw, Keep, Copy };
  Step Next(const Engine::DrawList& list, Engine::Vec2i size);
  /// Where a Keep step draws the board (made at the noted size when need be); the picture
  /// counts as held from then on.
  const GlRenderTexture& Target();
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
  std::unique_ptr<GlRenderTexture> _target;
};

}  // namespace Tamber::Platform
