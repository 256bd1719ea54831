#pragma once
// Says when what lies under a screen fading in need not be drawn again: once the screen's
// backdrop (a sharp box over the whole window, the topmost one) is at least half opaque and
// still growing more so, the game beneath it (the board, the finish wave's hopping tiles, the
// result screen and its confetti) is kept as it was in that frame and copied, while only the
// screen above the backdrop is drawn each frame. Under a backdrop that opaque the game shows
// at half strength or less, and soon not at all. A backdrop that fades out lets the game
// beneath show live again at once: the kept picture is never revealed as the backdrop clears.
// Needs no GL: the renderer draws what it says.
#include <cstddef>
#include <cstdint>

#include "engine/render/DrawList.h"

namespace Tamber::Platform {

class StillUnderVeil {
 public:
  /// The backdrop's alpha from which the game beneath stands still.
  static constexpr float Opaque = 0.5f;

  /// What a frame does with the quads under the backdrop (and the board): draws them as usual,
  /// draws them into a picture kept for the frames after, or copies that picture.
  enum class Step { Draw, Keep, Copy };
  struct Frame {
    Step Does = Step::Draw;
    std::uint32_t Veil = 0;  ///< the backdrop's quad: those before it are kept or copied
  };

  Frame Next(const Engine::DrawList& list);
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
