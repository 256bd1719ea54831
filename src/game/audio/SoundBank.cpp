#include "game/audio/SoundBank.h"

#include <algorithm>
#include <mutex>

#include "engine/audio/Synthesizer.h"
#include "game/audio/SoundRecipes.h"

namespace Tamber::Zemrold {

SoundBank::SoundBank(const std::atomic<bool>* stop) {
  // Every variant exists, so a lookup never fails; those not rendered are empty.
  for (int e = 0; e < static_cast<int>(SoundEffect::Count); ++e)
    _sounds[e].resize(SoundRecipes::VariantCount(static_cast<SoundEffect>(e)));
  RenderRest(stop);
}

void SoundBank::RenderRest(const std::atomic<bool>* stop) {
  for (int e = 0; e < static_cast<int>(SoundEffect::Count); ++e) {
    const auto effect = static_cast<SoundEffect>(e);
    for (int v = static_cast<int>(_rendered[e]); v < static_cast<int>(_sounds[e].size()); ++v) {
      if (stop && stop->load(std::memory_order_relaxed)) return;
      _sounds[e][v] = Engine::Synthesizer::Render(SoundRecipes::Patch(effect, v));
      _rendered[e] = static_cast<std::size_t>(v) + 1;
    }
  }
}

bool SoundBank::Whole() const {
  for (int e = 0; e < static_cast<int>(SoundEffect::Count); ++e)
    if (_rendered[e] < _sounds[e].size()) return false;
  return true;
}

std::shared_ptr<const SoundBank> SoundBank::Shared(const std::atomic<bool>& stop) {
  // Filled by each game in turn until whole; only a whole bank is handed out, so no game
  // reads sounds another one is still rendering.
  static std::mutex rendering;
  static std::shared_ptr<SoundBank> bank;
  const std::lock_guard<std::mutex> one(rendering);
  if (!bank) bank = std::make_shared<SoundBank>(&stop);
  else bank->RenderRest(&stop);
  if (bank->Whole()) return bank;
  static const std::atomic<bool> stopped{true};
  return std::make_shared<const SoundBank>(&stopped);  // the game is ending: it plays nothing
}

const Engine::Sound& SoundBank::Get(SoundEffect effect, int variant) const {
  const auto& variants = _sounds[std::clamp(static_cast<int>(effect), 0, static_cast<int>(SoundEffect::Count) - 1)];
  return variants[std::clamp(variant, 0, static_cast<int>(variants.size()) - 1)];
}

}  // namespace Tamber::Zemrold
