#pragma once
// A short sound, rendered once and then only read: mono samples in [-1, 1] at the mixer's
// rate, held as 16-bit steps (half the memory of floats; a card plays no finer). The mixer's
// voices point into it, so it must outlive every voice that plays it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Tamber::Engine {

/// The one rate everything is rendered and mixed at.
constexpr int SampleRate = 48000;

struct Sound {
  /// One step of a sample: 1 is 32768 steps (held at 32767).
  static constexpr float Step = 1.0f / 32768.0f;

  std::vector<std::int16_t> Samples;

  /// `values` rounded to the nearest step, held within [-1, 1]; what is no number is silence.
  static Sound Of(std::span<const float> values);

  float At(std::size_t i) const { return static_cast<float>(Samples[i]) * Step; }
  /// Every sample as a value in [-1, 1].
  std::vector<float> Values() const;
  std::size_t Frames() const { return Samples.size(); }
  float Seconds() const { return static_cast<float>(Samples.size()) / SampleRate; }
};

}  // namespace Tamber::Engine
