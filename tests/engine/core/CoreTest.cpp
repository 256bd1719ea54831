/*
 * Checks the shared basics: rotations, rounding to grid cells, random numbers, identifiers, frame
 * time and log capture. Random, Time and Log keep global state, so those tests seed, reset or
 * restore it themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace Tamber::Engine;

TEST(Euler, RotatingUpByNinetyAboutXGivesGridUp) {
  EXPECT_TRUE(Approximately(Quat::Euler(90, 0, 0) * Vec3(0, 1, 0), Vec3(0, 0, 1)));
}

TEST(Euler, AppliesZThenXThenY) {
  const Vec3 v{1, 0, 0};
  // The rightmost factor acts first: 70 degrees about z, then 20 about x, then 30 about y.
  const Vec3 stepwise = Quat::Euler(0, 30, 0) * (Quat::Euler(20, 0, 0) * (Quat::Euler(0, 0, 70) * v));
  EXPECT_TRUE(Approximately(Quat::Euler(20, 30, 70) * v, stepwise));
}

TEST(Euler, AnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {20, 30, 70}, {0, 180, 0}, {10, 350, 200}};
  for (const Vec3& angles : cases) {
    const Quat q = Quat::Euler(angles);
    // Rotations are compared, not angles, because different angle triples can describe the same
    // rotation, such as 350 and -10 degrees.
    EXPECT_TRUE(Approximately(Quat::Euler(q.EulerAngles()), q, 1e-4f))
        << angles.x << "," << angles.y << "," << angles.z;
  }
}

TEST(Cells, RoundHalfToEven) {
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.49f, 2}, {2.51f, 3}};
  for (auto [value, cell] : cases) EXPECT_EQ(RoundToCell(value), cell) << value;
  // Cells lie in the x-z plane, so y is dropped: 3.5 rounds to 4 and -2.5 to -2, each to the even
  // neighbour.
  EXPECT_EQ(CellOf({3.5f, 7.0f, -2.5f}), Vec2i(4, -2));
}

TEST(Random, IntRangeExcludesMaxAndFloatRangeIncludesIt) {
  Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    seen.insert(v);
    const float f = Random::Range(0.25f, 0.5f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.5f);
  }
  // The values 2, 3 and 4 must all turn up; 2000 draws from a fixed seed make that repeatable.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random::Seed(7);
  const int a = Random::Range(0, 1000000), b = Random::Range(0, 1000000);
  Random::Seed(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Range(0, 1000000), b);
}

TEST(Guid, FreshIdentifiersDifferAndPrintInCanonicalForm) {
  std::set<Guid> ids;
  for (int i = 0; i < 1000; ++i) ids.insert(Guid::NewGuid());
  EXPECT_EQ(ids.size(), 1000u);
  const std::string text = Guid::NewGuid().ToString();
  ASSERT_EQ(text.size(), 36u);
  // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version digit, 4 for random
  // identifiers.
  EXPECT_EQ(text[14], '4');
  EXPECT_EQ(text[8], '-');
}

TEST(Time, ScaledAndUnscaledDeltas) {
  Time::Reset();
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  // A zero scale stops scaled time at 0.05, while unscaled time goes on to 0.1 + 0.1 = 0.2.
  Time::SetTimeScale(0.0f);
  Time::BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledTimeSinceStart(), 0.2f);
  EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.05f);
  EXPECT_EQ(Time::FrameCount(), 2);
  Time::Reset();
}

TEST(Log, CaptureSeesExactLinesAndRestoresSink) {
  std::vector<std::string> outer;
  auto previous = Log::SetSink([&](LogLevel, std::string_view m) { outer.emplace_back(m); });
  {
    LogCapture capture;
    Log::Error("Element out of area!");
    Log::Info("RequestNewAd");
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Element out of area!"});
    EXPECT_EQ(capture.Infos(), std::vector<std::string>{"RequestNewAd"});
  }
  Log::Info("after");
  EXPECT_EQ(outer, std::vector<std::string>{"after"});
  // The sink writes to a local vector, so it must be replaced before that vector is destroyed.
  Log::SetSink(std::move(previous));
}
