#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace Tamber::Engine {

namespace {
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

/// A small, fast generator: noise only needs to sound random and repeat for a seed.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t _state;
};

/// sin(2 pi phase) for phase in [0, 1), within 0.1 %: a parabola, then a second one that
/// corrects it. Millions of samples are rendered at start-up; std::sin would double its time.
float FastSine(float phase) {
  const float q = phase < 0.5f ? phase : phase - 1.0f;  // [-0.5, 0.5)
  const float y = 8.0f * q - 16.0f * q * std::fabs(q);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

/// One sample of a periodic wave at `phase` in [0, 1).
float Periodic(Waveform wave, float phase) {
  switch (wave) {
    case Waveform::Sine:
      return FastSine(phase);
    case Waveform::Triangle:
      return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw:
      return 2.0f * phase - 1.0f;
    case Waveform::Noise:
      break;
  }
  return 0.0f;
}

/// The coefficient of a one-pole filter with its corner at `hz`.
float PoleCoefficient(float hz) { return 1.0f - std::exp(-TwoPi * hz / SampleRate); }

/// Multiplies `samples` by the envelope, sample by sample, with no division per sample.
void ApplyEnvelope(const Envelope& shape, std::span<float> samples) {
  auto frames = [](float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * SampleRate));
  };
  const std::size_t attack = frames(shape.Attack), hold = frames(shape.Hold), decay = frames(shape.Decay);
  float* s = samples.data();
  const std::size_t count = samples.size();
  std::size_t i = 0;
  for (const float step = attack ? 1.0f / static_cast<float>(attack) : 0.0f; i < std::min(attack, count); ++i)
    s[i] *= static_cast<float>(i) * step;
  i = std::min(attack + hold, count);  // the hold leaves the samples as they are
  const float du = decay ? 1.0f / static_cast<float>(decay) : 0.0f;
  const float curve = shape.Curve;
  float u = 1.0f;
  for (const std::size_t end = std::min(attack + hold + decay, count); i < end; ++i, u -= du) {
    const float v = std::max(u, 0.0f);
    s[i] *= curve == 2.0f   ? v * v
            : curve == 1.5f ? v * std::sqrt(v)
            : curve == 1.0f ? v
            : curve == 3.0f ? v * v * v
                            : std::pow(v, curve);
  }
  for (; i < count; ++i) s[i] = 0.0f;
}

/// One-pole low and high passes over `samples`, in place; a corner of 0 skips that pass.
void Filter(float lowpassHz, float highpassHz, std::span<float> samples) {
  float* s = samples.data();
  const std::size_t count = samples.size();
  if (lowpassHz > 0.0f) {
    const float a = PoleCoefficient(lowpassHz);
    float state = 0.0f;
    for (std::size_t i = 0; i < count; ++i) s[i] = state += a * (s[i] - state);
  }
  if (highpassHz > 0.0f) {
    const float a = PoleCoefficient(highpassHz);
    float state = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
      state += a * (s[i] - state);
      s[i] -= state;
    }
  }
}

/// The layer's raw wave, before envelope and filters, written over `out`.
void Oscillate(const SynthLayer& layer, std::span<float> out) {
  if (layer.Wave == Waveform::Noise) {
    NoiseSource noise(layer.Seed);
    for (float& sample : out) sample = noise.Next();
    return;
  }
  const std::size_t count = out.size();
  const float endHz = layer.EndHz > 0.0f ? layer.EndHz : layer.StartHz;
  // Exponential glide: the pitch changes by the same ratio every sample.
  const float glide = count > 1 ? std::pow(endHz / layer.StartHz, 1.0f / static_cast<float>(count - 1)) : 1.0f;
  constexpr float PerSample = 1.0f / SampleRate;
  float step = layer.StartHz * PerSample;  // cycles per sample
  float phase = 0.0f, vibrato = 0.0f;
  const float vibratoStep = layer.VibratoHz * PerSample;
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = Periodic(layer.Wave, phase);
    float wobble = 1.0f;
    if (vibratoStep > 0.0f) {
      wobble += layer.VibratoDepth * FastSine(vibrato);
      vibrato += vibratoStep;
      if (vibrato >= 1.0f) vibrato -= 1.0f;
    }
    phase += step * wobble;
    if (phase >= 1.0f) phase -= std::floor(phase);
    step *= glide;
  }
}

void AddLayer(const SynthLayer& layer, std::vector<float>& out, std::vector<float>& scratch) {
  const auto first = static_cast<std::size_t>(std::lround(layer.Start * SampleRate));
  if (first >= out.size()) return;
  const auto length = static_cast<std::size_t>(std::lround(layer.Shape.Length() * SampleRate));
  const std::size_t count = std::min(length, out.size() - first);
  scratch.resize(count);
  Oscillate(layer, scratch);
  Filter(layer.LowpassHz, layer.HighpassHz, scratch);
  ApplyEnvelope(layer.Shape, scratch);
  float* to = out.data() + first;
  const float* from = scratch.data();
  const float gain = layer.Gain;
  for (std::size_t i = 0; i < count; ++i) to[i] += from[i] * gain;
}
}  // namespace

float Synthesizer::Length(const SoundPatch& patch) {
  float length = 0.0f;
  for (const SynthLayer& layer : patch.Layers) length = std::max(length, layer.Start + layer.Shape.Length());
  return length;
}

Sound Synthesizer::Render(const SoundPatch& patch) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(Length(patch) * SampleRate)), 0.0f);
  std::vector<float> scratch;
  for (const SynthLayer& layer : patch.Layers) AddLayer(layer, samples, scratch);
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  if (peak > 0.0f) {
    const float scale = std::clamp(patch.Peak, 0.0f, 1.0f) / peak;
    for (float& sample : samples) sample *= scale;
  }
  return Sound::Of(samples);
}

}  // namespace Tamber::Engine
