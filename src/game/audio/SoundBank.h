#pragma once
// Every sound of the game, rendered once when the bank is made (after the first frame) and read-only
// afterwards, so the mixer's voices may point into it for as long as the bank lives.
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/audio/Sound.h"
#include "game/audio/SoundEffect.h"

namespace Tamber::Zemrold {

class SoundBank {
 public:
  /// Renders every sound; stops early, leaving the rest silent, once `stop` is set (the game
  /// ends before they were ever needed).
  explicit SoundBank(const std::atomic<bool>* stop = nullptr);

  /// The one bank of the process, rendered once for every game that runs in it: what an
  /// ending game's `stop` left unrendered, the next game renders. A game stopped before the
  /// bank is whole gets a silent one.
  static std::shared_ptr<const SoundBank> Shared(const std::atomic<bool>& stop);

  /// The sound of `variant`, held within the effect's variants.
  const Engine::Sound& Get(SoundEffect effect, int variant = 0) const;
  /// A roll across `cells` cells; a longer roll is higher.
  const Engine::Sound& Roll(int cells) const { return Get(SoundEffect::Roll, cells - 1); }
  /// The finish wave's `ring`-th ring from the donut; 0 is the first.
  const Engine::Sound& Ring(int ring) const { return Get(SoundEffect::FinishRing, ring); }

 private:
  void RenderRest(const std::atomic<bool>* stop);
  bool Whole() const;

  std::array<std::vector<Engine::Sound>, static_cast<int>(SoundEffect::Count)> _sounds;
  std::array<std::size_t, static_cast<int>(SoundEffect::Count)> _rendered{};  ///< variants rendered, in order
};

}  // namespace Tamber::Zemrold
