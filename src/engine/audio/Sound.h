#pragma once
// A short sound, rendered once and then only read: mono samples in [-1, 1] at the mixer's
// rate. The mixer's voices point into it, so it must outlive every voice that plays it.
#include <cstddef>
#include <vector>

namespace Tamber::Engine {

/// The one rate everything is rendered and mixed at.
constexpr int SampleRate = 48000;

struct Sound {
  std::vector<float> Samples;

  std::size_t Frames() const { return Samples.size(); }
  float Seconds() const { return static_cast<float>(Samples.size()) / SampleRate; }
};

}  // namespace Tamber::Engine
