#include <gtest/gtest.h>

#include <vector>

#include "platform/FramePacer.h"

using namespace Tamber::Platform;

namespace {
constexpr double Slot = 1.0 / 60.0;

// A game that draws each frame for the given seconds and shows it through the pacer on a
// clock of its own; returns the times the frames reached the screen.
struct PacedGame {
  double now = 10.0;
  FramePacer pacer{[this] { return now; }, [this](double until) { now = until; }};

  std::vector<double> Play(const std::vector<double>& drawSeconds, double swapSeconds = 0.0) {
    std::vector<double> shown;
    for (const double draw : drawSeconds) {
      now += draw;
      pacer.WaitForSlot();
      now += swapSeconds;
      shown.push_back(now);
      pacer.Shown(swapSeconds);
    }
    return shown;
  }
};

std::vector<double> Gaps(const std::vector<double>& shown) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < shown.size(); ++i) gaps.push_back(shown[i] - shown[i - 1]);
  return gaps;
}
}  // namespace

TEST(FramePacer, FramesThatMakeTheirSlotShowOneSlotApartHoweverLongEachTook) {
  PacedGame game;
  game.pacer.SetRate(60);
  for (const double gap : Gaps(game.Play({0.002, 0.012, 0.004, 0.015, 0.001, 0.009}))) EXPECT_NEAR(gap, Slot, 1e-9);
}

TEST(FramePacer, ALateFrameShowsAtOnceAndTheGridStartsAgainFromIt) {
  PacedGame game;
  game.pacer.SetRate(60);
  const std::vector<double> gaps = Gaps(game.Play({0.005, 0.005, 0.040, 0.005, 0.005}));
  EXPECT_NEAR(gaps[0], Slot, 1e-9);
  EXPECT_NEAR(gaps[1], 0.040, 1e-9);  // drawn late: no wait on top of it
  EXPECT_NEAR(gaps[2], Slot, 1e-9);
  EXPECT_NEAR(gaps[3], Slot, 1e-9);
}

TEST(FramePacer, NoRateOrADisplayThatWaitsForItsRefreshIsNeverHeldBack) {
  struct Case {
    const char* name;
    int rate;
    bool vsync;
    double swapSeconds;
    bool holds;
  };
  for (const Case& c : {Case{"no rate", 0, false, 0.0, false},
                        Case{"vsync that waits", 60, true, 0.010, false},
                        Case{"vsync whose swap returns at once", 60, true, 0.0005, true},
                        Case{"no vsync", 60, false, 0.0, true}}) {
    PacedGame game;
    game.pacer.SetRate(c.rate);
    game.pacer.SetDisplayHolds(c.vsync);
    const std::vector<double> draws(40, 0.002);
    const std::vector<double> gaps = Gaps(game.Play(draws, c.swapSeconds));
    EXPECT_EQ(game.pacer.Holds(), c.holds) << c.name;
    // Once trusted or not, the last frames show at the pacer's slot or as fast as drawn.
    EXPECT_NEAR(gaps.back(), c.holds ? Slot : 0.002 + c.swapSeconds, 1e-9) << c.name;
  }
}
