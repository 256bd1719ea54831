/*
 * Measures the rendered sounds themselves, without a mixer or a device: their length, loudness and
 * clean ends, how far apart they are in tone, and how variants are chosen. All tests share one
 * bank, and the measures work on the plain sample values it returns.
 */
#include "game/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/audio/SoundRecipes.h"
#include "support/SoundMeasures.h"

using namespace Tamber::Zemrold;
using Tamber::Engine::Sound;
using namespace Tamber::Testing;

namespace {
// Built at the first call and kept, so the sounds are rendered once and their addresses can be
// compared between calls.
const SoundBank& Bank() {
  static const SoundBank bank;
  return bank;
}

struct Expected {
  SoundEffect Effect;
  int Variant;
  float MinSeconds, MaxSeconds;
};

// Used as the test's name, which must be unique; the variant keeps several entries for one effect
// apart.
std::string Name(const Expected& e) { return std::string(SoundEffectName(e.Effect)) + "_" + std::to_string(e.Variant); }

// What each sound must last: a click is over at once, a roll as long as its animation
// (0.08 s a cell and 0.3 s to settle), the fanfare under a second and a half.
const Expected Lengths[] = {
    {SoundEffect::Tip, 0, 0.1f, 0.4f},          {SoundEffect::Roll, 0, 0.35f, 0.42f},
    {SoundEffect::Roll, 7, 0.9f, 0.98f},        {SoundEffect::Roll, 11, 1.23f, 1.30f},
    {SoundEffect::Refused, 0, 0.3f, 0.4f},      {SoundEffect::Diamond, 0, 0.2f, 0.6f},
    {SoundEffect::Key, 0, 0.2f, 0.6f},          {SoundEffect::Win, 0, 0.6f, 1.5f},
    {SoundEffect::FinishRing, 0, 0.05f, 0.2f},  {SoundEffect::FinishRing, 11, 0.05f, 0.2f},
    {SoundEffect::ButtonPress, 0, 0.02f, 0.1f}, {SoundEffect::Purchase, 0, 0.3f, 0.8f},
    {SoundEffect::ChestOpening, 0, 0.5f, 1.2f}, {SoundEffect::Confetti, 0, 0.3f, 0.9f},
};

class EachSound : public testing::TestWithParam<Expected> {};
}  // namespace

TEST_P(EachSound, LastsItsTimeIsHeardAndNeverClips) {
  const Expected& e = GetParam();
  const Sound& sound = Bank().Get(e.Effect, e.Variant);
  EXPECT_GE(sound.Seconds(), e.MinSeconds);
  EXPECT_LE(sound.Seconds(), e.MaxSeconds);
  const std::vector<float> values = sound.Values();
  EXPECT_LE(Peak(values), 0.8f) << "room for a few voices at once";
  EXPECT_GE(Peak(values), 0.3f);
  EXPECT_GE(Rms(values), 0.05f) << "too quiet to hear over the others";
  // Starts and ends near silence: no click at either end.
  EXPECT_LT(std::fabs(values.front()), 0.05f);
  EXPECT_LT(std::fabs(values.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(SoundBank, EachSound, testing::ValuesIn(Lengths),
                         [](const auto& info) { return Name(info.param); });

TEST(SoundBank, DistinctEventsSoundDistinct) {
  for (int a = 0; a < static_cast<int>(SoundEffect::Count); ++a) {
    // Starts after the first effect, so each pair is compared once and no sound with itself.
    for (int b = a + 1; b < static_cast<int>(SoundEffect::Count); ++b) {
      const auto first = static_cast<SoundEffect>(a), second = static_cast<SoundEffect>(b);
      const double distance =
          ProfileDistance(BandProfile(Bank().Get(first).Values()), BandProfile(Bank().Get(second).Values()));
      EXPECT_GE(distance, 0.5) << SoundEffectName(first) << " and " << SoundEffectName(second) << " sound alike";
    }
  }
}

TEST(SoundBank, LongerRollsAndLaterRingsSoundHigher) {
  // Each length is compared with the one before it, so the pitch must rise at every step and not
  // just from first to last.
  for (int cells = 2; cells <= SoundRecipes::MaxRollCells; ++cells)
    EXPECT_GT(SpectralCentre(Bank().Roll(cells).Values()), SpectralCentre(Bank().Roll(cells - 1).Values())) << cells;
  for (int ring = 1; ring < SoundRecipes::RingSteps; ++ring)
    EXPECT_GT(SpectralCentre(Bank().Ring(ring).Values()), SpectralCentre(Bank().Ring(ring - 1).Values())) << ring;
}

// Rolls are held between 1 and MaxRollCells, rings between 0 and RingSteps - 1. Comparing
// addresses proves that the very same sound is returned, not one that merely resembles it.
TEST(SoundBank, VariantsOutOfRangeTakeTheNearest) {
  EXPECT_EQ(&Bank().Roll(0), &Bank().Roll(1));
  EXPECT_EQ(&Bank().Roll(1000), &Bank().Roll(SoundRecipes::MaxRollCells));
  EXPECT_EQ(&Bank().Ring(-3), &Bank().Ring(0));
  EXPECT_EQ(&Bank().Ring(99), &Bank().Ring(SoundRecipes::RingSteps - 1));
  EXPECT_EQ(&Bank().Get(SoundEffect::Tip, 5), &Bank().Get(SoundEffect::Tip));
}
