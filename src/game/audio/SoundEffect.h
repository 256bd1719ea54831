#pragma once
// Every sound the game makes. A roll comes in one variant per length in cells, a ring of the
// finish wave in one per ring (rising in pitch); the others have one.
#include <cstdint>
#include <string_view>

namespace Tamber::Zemrold {

enum class SoundEffect : std::int32_t {
  Tip,
  Roll,
  Refused,
  Diamond,
  Key,
  Win,
  FinishRing,
  ButtonPress,
  Purchase,
  ChestOpening,
  Confetti,
  Count
};

inline std::string_view SoundEffectName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::Tip:
      return "tip";
    case SoundEffect::Roll:
      return "roll";
    case SoundEffect::Refused:
      return "refused";
    case SoundEffect::Diamond:
      return "diamond";
    case SoundEffect::Key:
      return "key";
    case SoundEffect::Win:
      return "win";
    case SoundEffect::FinishRing:
      return "finish_ring";
    case SoundEffect::ButtonPress:
      return "button_press";
    case SoundEffect::Purchase:
      return "purchase";
    case SoundEffect::ChestOpening:
      return "chest_opening";
    case SoundEffect::Confetti:
      return "confetti";
    case SoundEffect::Count:
      break;
  }
  return "?";
}

}  // namespace Tamber::Zemrold
