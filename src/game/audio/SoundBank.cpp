#include "game/audio/SoundBank.h"

#include <algorithm>

#include "engine/audio/Synthesizer.h"
#include "game/audio/SoundRecipes.h"

namespace Tamber::Zemrold {

SoundBank::SoundBank(const std::atomic<bool>* stop) {
  for (int e = 0; e < static_cast<int>(SoundEffect::Count); ++e) {
    const auto effect = static_cast<SoundEffect>(e);
    const int variants = SoundRecipes::VariantCount(effect);
    // Every variant exists, so a lookup never fails; those not rendered are empty.
    _sounds[e].resize(variants);
    for (int v = 0; v < variants; ++v) {
      if (stop && stop->load(std::memory_order_relaxed)) continue;
      _sounds[e][v] = Engine::Synthesizer::Render(SoundRecipes::Patch(effect, v));
    }
  }
}

const Engine::Sound& SoundBank::Get(SoundEffect effect, int variant) const {
  const auto& variants = _sounds[std::clamp(static_cast<int>(effect), 0, static_cast<int>(SoundEffect::Count) - 1)];
  return variants[std::clamp(variant, 0, static_cast<int>(variants.size()) - 1)];
}

}  // namespace Tamber::Zemrold
