#include "game/audio/SoundRecipes.h"

#include <algorithm>
#include <cmath>

namespace Tamber::Zemrold {

using Engine::Envelope;
using Engine::SoundPatch;
using Engine::SynthLayer;
using Engine::Waveform;

namespace {
// Notes of the game's key (C major), in Hz.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, A5 = 880.0f;
constexpr float C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f, B6 = 1975.5f, C7 = 2093.0f, E7 = 2637.0f;

float Semitones(float hz, float steps) { return hz * std::pow(2.0f, steps / 12.0f); }

SynthLayer Tone(Waveform wave, float start, float hz, Envelope shape, float gain = 1.0f) {
  SynthLayer layer;
  layer.Wave = wave;
  layer.Start = start;
  layer.StartHz = hz;
  layer.Shape = shape;
  layer.Gain = gain;
  return layer;
}

SynthLayer Glide(Waveform wave, float start, float fromHz, float toHz, Envelope shape, float gain = 1.0f) {
  SynthLayer layer = Tone(wave, start, fromHz, shape, gain);
  layer.EndHz = toHz;
  return layer;
}

SynthLayer Noise(float start, Envelope shape, float gain, float lowpassHz, float highpassHz, std::uint32_t seed) {
  SynthLayer layer;
  layer.Wave = Waveform::Noise;
  layer.Start = start;
  layer.Shape = shape;
  layer.Gain = gain;
  layer.LowpassHz = lowpassHz;
  layer.HighpassHz = highpassHz;
  layer.Seed = seed;
  return layer;
}

Envelope Pluck(float decay, float curve = 2.0f) { return {0.002f, 0.0f, decay, curve}; }

/// When a tip lands: both ways the donut reaches the floor about 0.19 s into its turn
/// (rising, its overshooting ease first gets there then; falling flat takes 0.2 s).
constexpr float TipLands = 0.19f;

// The recipes, one per effect, named after it; a namespace of their own keeps those names
// apart from the game's classes of the same names.
namespace Recipe {

/// The donut falls over an edge: the swish of the turn, then a soft low thud as it lands.
SoundPatch Tip() {
  return {{Noise(0.0f, {TipLands, 0.0f, 0.03f, 2.0f}, 0.25f, 1500.0f, 300.0f, 12),
           Glide(Waveform::Sine, TipLands, 180.0f, 90.0f, {0.004f, 0.02f, 0.16f, 2.0f}),
           Noise(TipLands, Pluck(0.06f), 0.5f, 900.0f, 0.0f, 11)},
          0.75f};
}

/// The upright donut rolls: a rumble as long as the roll's animation, a tick per cell crossed,
/// higher for a longer roll, and a bump where it stops.
SoundPatch Roll(int cells) {
  const float length = 0.08f * static_cast<float>(cells) + 0.3f;
  const float base = Semitones(80.0f, 1.5f * static_cast<float>(cells - 1));
  SynthLayer rumble = Glide(Waveform::Triangle, 0.0f, base, base * 0.85f, {0.03f, length - 0.18f, 0.15f, 1.5f}, 0.8f);
  rumble.VibratoHz = 9.0f;
  rumble.VibratoDepth = 0.04f;
  SoundPatch patch{{rumble, Noise(0.0f, {0.03f, length - 0.15f, 0.12f, 1.5f}, 0.5f, 300.0f + 2.0f * base, 60.0f, 21)},
                   0.7f};
  for (int cell = 0; cell < cells; ++cell)
    patch.Layers.push_back(Noise(0.08f * static_cast<float>(cell), Pluck(0.02f), 0.35f, 0.0f, 2500.0f,
                                 static_cast<std::uint32_t>(100 + cell)));
  patch.Layers.push_back(Glide(Waveform::Sine, length - 0.3f, 140.0f, 80.0f, Pluck(0.12f), 0.7f));
  return patch;
}

/// The way is blocked: the donut rocks forward 0.13 s and back again; a knock at the end of
/// each swing, the second lower.
SoundPatch Refused() {
  SynthLayer knock = Glide(Waveform::Square, 0.12f, 300.0f, 260.0f, Pluck(0.09f), 0.8f);
  knock.LowpassHz = 1800.0f;
  SynthLayer second = knock;
  second.Start = 0.25f;
  second.StartHz = 220.0f;
  second.EndHz = 200.0f;
  second.Gain = 0.6f;
  return {{knock, second, Noise(0.12f, Pluck(0.02f), 0.3f, 2000.0f, 0.0f, 31)}, 0.65f};
}

/// A bright two-note sparkle.
SoundPatch Diamond() {
  return {{Tone(Waveform::Sine, 0.0f, G6, Pluck(0.3f)), Tone(Waveform::Sine, 0.06f, C7, Pluck(0.35f)),
           Tone(Waveform::Triangle, 0.06f, 2.0f * G6, Pluck(0.2f), 0.25f)},
          0.6f};
}

/// A metallic jingle, lower than the diamond.
SoundPatch Key() {
  SynthLayer ring = Tone(Waveform::Square, 0.0f, A5, Pluck(0.18f), 0.4f);
  ring.LowpassHz = 3000.0f;
  SynthLayer second = ring;
  second.Start = 0.07f;
  second.StartHz = E6;
  return {
      {ring, second, Tone(Waveform::Triangle, 0.0f, A5, Pluck(0.2f)), Tone(Waveform::Triangle, 0.07f, E6, Pluck(0.25f)),
       Noise(0.0f, Pluck(0.04f), 0.3f, 0.0f, 5000.0f, 41), Noise(0.07f, Pluck(0.04f), 0.3f, 0.0f, 5000.0f, 42)},
      0.6f};
}

/// A rising fanfare of the chord, its last note held.
SoundPatch Win() {
  SoundPatch patch{{}, 0.7f};
  const float notes[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const Envelope shape{0.005f, last ? 0.25f : 0.05f, last ? 0.45f : 0.1f, 2.0f};
    SynthLayer lead = Tone(Waveform::Square, 0.1f * static_cast<float>(i), notes[i], shape, 0.5f);
    lead.LowpassHz = 2500.0f;
    if (last) {
      lead.VibratoHz = 6.0f;
      lead.VibratoDepth = 0.01f;
    }
    patch.Layers.push_back(lead);
    patch.Layers.push_back(Tone(Waveform::Sine, 0.1f * static_cast<float>(i), 2.0f * notes[i], shape, 0.3f));
  }
  return patch;
}

/// One ring of the finish wave: a soft pluck, a step up the pentatonic scale per ring.
SoundPatch FinishRing(int ring) {
  constexpr float Steps[] = {0.0f, 2.0f, 4.0f, 7.0f, 9.0f};
  const float hz = Semitones(C5, Steps[ring % 5] + 12.0f * static_cast<float>(ring / 5));
  return {{Tone(Waveform::Sine, 0.0f, hz, Pluck(0.12f)), Tone(Waveform::Triangle, 0.0f, 2.0f * hz, Pluck(0.06f), 0.2f)},
          0.4f};
}

/// A short click.
SoundPatch ButtonPress() {
  return {{Glide(Waveform::Sine, 0.0f, 1200.0f, 800.0f, {0.001f, 0.0f, 0.04f, 2.0f}),
           Noise(0.0f, {0.001f, 0.0f, 0.012f, 2.0f}, 0.4f, 0.0f, 3000.0f, 51)},
          0.5f};
}

/// A till: a rattle, then two bright bells.
SoundPatch Purchase() {
  SynthLayer bell = Tone(Waveform::Square, 0.07f, B6, Pluck(0.35f), 0.5f);
  bell.LowpassHz = 6000.0f;
  SynthLayer high = bell;
  high.StartHz = E7;
  high.Shape = Pluck(0.45f);
  high.Gain = 0.35f;
  return {{Noise(0.0f, Pluck(0.08f), 0.6f, 0.0f, 2000.0f, 61), Tone(Waveform::Sine, 0.0f, E6, Pluck(0.1f), 0.4f), bell,
           high},
          0.65f};
}

/// A lid creaks open, lands, and what is inside sparkles.
SoundPatch ChestOpening() {
  SynthLayer creak = Glide(Waveform::Saw, 0.0f, 110.0f, 180.0f, {0.05f, 0.2f, 0.1f, 1.5f}, 0.6f);
  creak.VibratoHz = 14.0f;
  creak.VibratoDepth = 0.05f;
  creak.LowpassHz = 1200.0f;
  return {{creak, Glide(Waveform::Sine, 0.33f, 120.0f, 60.0f, Pluck(0.15f)),
           Noise(0.33f, Pluck(0.05f), 0.4f, 800.0f, 0.0f, 71), Tone(Waveform::Sine, 0.4f, C6, Pluck(0.3f), 0.5f),
           Tone(Waveform::Sine, 0.46f, E6, Pluck(0.3f), 0.5f), Tone(Waveform::Sine, 0.52f, G6, Pluck(0.3f), 0.5f)},
          0.7f};
}

/// Paper bursts: a rising whistle and a scatter of pops.
SoundPatch Confetti() {
  SoundPatch patch{{Glide(Waveform::Sine, 0.0f, 800.0f, 2400.0f, {0.05f, 0.0f, 0.3f, 1.5f}, 0.3f)}, 0.6f};
  constexpr float Pops[] = {0.0f, 0.06f, 0.13f, 0.17f, 0.26f, 0.31f, 0.40f, 0.47f};
  std::uint32_t seed = 81;
  for (float at : Pops) {
    patch.Layers.push_back(Noise(at, Pluck(0.035f, 3.0f), 0.8f, 0.0f, 1500.0f, seed));
    ++seed;
  }
  return patch;
}
}  // namespace Recipe
}  // namespace

int SoundRecipes::VariantCount(SoundEffect effect) {
  if (effect == SoundEffect::Roll) return MaxRollCells;
  if (effect == SoundEffect::FinishRing) return RingSteps;
  return 1;
}

SoundPatch SoundRecipes::Patch(SoundEffect effect, int variant) {
  switch (effect) {
    case SoundEffect::Tip:
      return Recipe::Tip();
    case SoundEffect::Roll:
      return Recipe::Roll(std::clamp(variant + 1, 1, MaxRollCells));
    case SoundEffect::Refused:
      return Recipe::Refused();
    case SoundEffect::Diamond:
      return Recipe::Diamond();
    case SoundEffect::Key:
      return Recipe::Key();
    case SoundEffect::Win:
      return Recipe::Win();
    case SoundEffect::FinishRing:
      return Recipe::FinishRing(std::clamp(variant, 0, RingSteps - 1));
    case SoundEffect::ButtonPress:
      return Recipe::ButtonPress();
    case SoundEffect::Purchase:
      return Recipe::Purchase();
    case SoundEffect::ChestOpening:
      return Recipe::ChestOpening();
    case SoundEffect::Confetti:
      return Recipe::Confetti();
    case SoundEffect::Count:
      break;
  }
  return {};
}

}  // namespace Tamber::Zemrold
