/*
 * Checks that patches of layered waveforms render to the right length, level and tone. The
 * envelope is tested alone first and then serves as the reference for rendered samples. Tone is
 * judged by the spectral centre, compared between two renders rather than with fixed figures. The
 * last test covers the conversion to 16-bit samples that the other results pass through.
 */
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/SoundMeasures.h"

using namespace Tamber::Engine;
using Tamber::Testing::Peak;
using Tamber::Testing::SpectralCentre;

namespace {
// Sets only what nearly every test needs; gain, end pitch, filters and seed keep their defaults
// until a test changes them.
SynthLayer Layer(Waveform wave, float start, float hz, Envelope shape) {
  SynthLayer layer;
  layer.Wave = wave;
  layer.Start = start;
  layer.StartHz = hz;
  layer.Shape = shape;
  return layer;
}
}  // namespace

TEST(Envelope, RisesHoldsAndFallsToExactlyZero) {
  // Rise 0.1 s, hold 0.2 s, fall 0.4 s with exponent 2. At 0.5 s half of the fall is left, so the
  // level is 0.5 squared, 0.25.
  const Envelope shape{0.1f, 0.2f, 0.4f, 2.0f};
  struct Case {
    float Seconds, Level;
  } cases[] = {{-0.01f, 0.0f}, {0.0f, 0.0f},  {0.05f, 0.5f}, {0.1f, 1.0f},
               {0.25f, 1.0f},  {0.5f, 0.25f}, {0.7f, 0.0f},  {0.9f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(shape.At(c.Seconds), c.Level, 1e-4f) << c.Seconds;
  EXPECT_FLOAT_EQ(shape.Length(), 0.7f);
}

TEST(Synthesizer, LastsUntilTheLastLayerEndsAndReachesThePeakAsked) {
  // The layers end at 0.11 s and at 0.2 + 0.01 + 0.05 + 0.2 = 0.46 s; the later end sets the
  // length.
  SoundPatch patch{{Layer(Waveform::Sine, 0.0f, 440.0f, {0.01f, 0.0f, 0.1f}),
                    Layer(Waveform::Square, 0.2f, 220.0f, {0.01f, 0.05f, 0.2f})},
                   0.5f};
  const Sound sound = Synthesizer::Render(patch);
  EXPECT_EQ(sound.Frames(), static_cast<std::size_t>(std::lround(0.46f * SampleRate)));
  const std::vector<float> values = sound.Values();
  EXPECT_NEAR(Peak(values), 0.5f, 1e-5f);
  // The gap between the layers is silent.
  EXPECT_EQ(Peak(std::span(values).subspan(SampleRate * 12 / 100, SampleRate * 7 / 100)), 0.0f);
}

TEST(Synthesizer, ALayersLevelFollowsItsEnvelope) {
  // A square wave of 1 Hz stays at +1 for its first half second: the samples are the envelope.
  const Envelope shape{0.05f, 0.1f, 0.2f, 2.0f};
  // The envelope lasts 0.35 s, so it ends before the wave changes sign, and a peak of 1 leaves its
  // levels unscaled.
  const Sound sound = Synthesizer::Render({{Layer(Waveform::Square, 0.0f, 1.0f, shape)}, 1.0f});
  ASSERT_EQ(sound.Frames(), static_cast<std::size_t>(0.35f * SampleRate));
  for (std::size_t i = 0; i < sound.Frames(); i += 120) {
    const float t = static_cast<float>(i) / SampleRate;
    ASSERT_NEAR(sound.At(i), shape.At(t), 1e-3f) << t;
  }
}

TEST(Synthesizer, TheSamePatchGivesTheSameSamples) {
  SynthLayer noise = Layer(Waveform::Noise, 0.0f, 0.0f, {0.001f, 0.0f, 0.1f});
  noise.Seed = 7;
  const SoundPatch patch{{noise}, 0.7f};
  // Two separate renders must agree in every sample, so noise may depend on nothing but the patch.
  EXPECT_EQ(Synthesizer::Render(patch).Samples, Synthesizer::Render(patch).Samples);
  SoundPatch other = patch;
  other.Layers[0].Seed = 8;
  EXPECT_NE(Synthesizer::Render(patch).Samples, Synthesizer::Render(other).Samples);
}

TEST(Synthesizer, GlidesAndFiltersMoveTheSound) {
  const Envelope shape{0.01f, 0.3f, 0.1f};
  SynthLayer up = Layer(Waveform::Sine, 0.0f, 300.0f, shape);
  up.EndHz = 1200.0f;
  const double steady = SpectralCentre(Synthesizer::Render({{Layer(Waveform::Sine, 0.0f, 300.0f, shape)}}).Values());
  // With the steady tone centred near 300 Hz, the glide to 1200 Hz has to centre above roughly 540
  // Hz.
  EXPECT_GT(SpectralCentre(Synthesizer::Render({{up}}).Values()), steady * 1.8);

  SynthLayer noise = Layer(Waveform::Noise, 0.0f, 0.0f, shape);
  const double open = SpectralCentre(Synthesizer::Render({{noise}}).Values());
  noise.LowpassHz = 500.0f;
  EXPECT_LT(SpectralCentre(Synthesizer::Render({{noise}}).Values()), open / 3.0);
  // The lowpass is cleared first; left at 500 Hz it would act together with the highpass and spoil
  // the comparison with open noise.
  noise.LowpassHz = 0.0f;
  noise.HighpassHz = 8000.0f;
  EXPECT_GT(SpectralCentre(Synthesizer::Render({{noise}}).Values()), open);
}

TEST(Synthesizer, AnEmptyPatchIsSilenceOfNoLength) {
  EXPECT_TRUE(Synthesizer::Render({}).Samples.empty());
  SynthLayer mute = Layer(Waveform::Sine, 0.0f, 440.0f, {0.01f, 0.0f, 0.1f});
  // A layer without gain has no peak that could be raised to the level asked, so the result has to
  // stay at zero.
  mute.Gain = 0.0f;
  const Sound silent = Synthesizer::Render({{mute}});
  EXPECT_EQ(Peak(silent.Values()), 0.0f);
}

TEST(Sound, ValuesAreKeptToTheNearest16BitStepWithinFullScale) {
  // A step is 1/32768, so 0.5 becomes 16384. The range is lopsided: -1 fits as -32768, but +1
  // would be 32768 and is held at 32767. NaN becomes silence.
  struct Case {
    float value;
    std::int16_t steps;
  } cases[] = {{0.0f, 0},
               {0.5f, 16384},
               {-0.5f, -16384},
               {1.0f, 32767},
               {-1.0f, -32768},
               {3.0f, 32767},
               {-3.0f, -32768},
               {Sound::Step * 0.4f, 0},
               {Sound::Step * 0.6f, 1},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 32767}};
  for (const Case& c : cases) {
    const float value = c.value;
    EXPECT_EQ(Sound::Of(std::span(&value, 1)).Samples, std::vector<std::int16_t>{c.steps}) << c.value;
  }
}
