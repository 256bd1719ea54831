#pragma once
// How each of the game's sounds is made: the synthesiser's patch for an effect and variant.
#include "engine/audio/SoundPatch.h"
#include "game/audio/SoundEffect.h"

namespace Tamber::Zemrold {

class SoundRecipes {
 public:
  /// Rolls longer than this sound like this one (the largest maps leave room for about 10).
  static constexpr int MaxRollCells = 12;
  /// Rings past the last step sound like the last.
  static constexpr int RingSteps = 12;

  /// How many variants an effect has: roll lengths 1 to MaxRollCells (variant 0 is one
  /// cell), finish-wave rings 0 to RingSteps - 1; one for the rest.
  static int VariantCount(SoundEffect effect);
  /// The patch of `variant`, which must be below VariantCount.
  static Engine::SoundPatch Patch(SoundEffect effect, int variant);
};

}  // namespace Tamber::Zemrold
