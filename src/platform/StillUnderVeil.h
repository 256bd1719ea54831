#pragma once
// Says when a board that moves need not be drawn again under a screen fading in: once the
// screen's backdrop (the topmost sharp box over the whole window) is at least half opaque and
// still growing more so, the board (the finish wave's hopping tiles, say) is kept as it was in
// that frame and copied, while the interface over it is drawn each frame. Under a backdrop
// that opaque the board shows at half strength or less, and soon not at all. A backdrop that
// fades out lets the board show live again at once: the kept picture is never revealed as
// the backdrop clears. Needs no GL: the renderer draws what it says.
#include <cstddef>

#include "engine/render/DrawList.h"

namespace Tamber::Platform {

class StillUnderVeil {
 public:
  /// The backdrop's alpha from which the board beneath stands still.
  static constexpr float Opaque = 0.5f;

  /// What a frame does with the board: draws it as usual, draws it into a picture kept for
  /// the frames after, or copies that picture.
  enum class Step { Draw, Keep, Copy };

  Step Next(const Engine::DrawList& list);
  /// The kept picture no longer holds (the window changed size): the next veiled frame keeps
  /// anew.
  void Forget() { _kept = false; }

 private:
  // The topmost backdrop seen in the last frame: how many quads lay from it to the top (the
  // same backdrop while the screen above it stays), and its alpha.
  std::size_t _above = 0;
  float _alpha = 0.0f;
  bool _kept = false;
};

}  // namespace Tamber::Platform
