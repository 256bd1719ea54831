/*
 * Drives the sandbox ad network with time fed in by hand and checks what it reports through its
 * events and to the video screen. A test requests an ad, moves time past the fill delay with
 * Advance, and then reads the answers. Sandbox collects those answers in vectors, and its Deliver
 * hands back an ad ready for Show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/SandboxAdNetwork.h"

using namespace Tamber::Ads;

namespace {
constexpr const char* Zone = "vz000000000000000001";
constexpr float FillDelay = 1.5f;

/// What the video screen was told, in order.
struct RecordingScreen : IVideoScreen {
  void Open(std::function<void()> closeButton) override {
    calls.push_back("open");
    close = std::move(closeButton);
  }
  void ShowRemaining(int seconds) override { calls.push_back(std::to_string(seconds)); }
  void Close() override { calls.push_back("close"); }
  std::vector<std::string> calls;
  std::function<void()> close;
};

/// A configured sandbox and everything it reported.
struct Sandbox {
  explicit Sandbox(SandboxAdSettings settings, std::uint32_t seed = 7) : network(settings, &screen, seed) {
    network.Configure("app000000000000000001", {true, "1"}, {Zone});
    // The handlers capture this, so a Sandbox must stay at the address where it was built.
    network.Events.RequestSucceeded = [this](const InterstitialAd& ad) { delivered.push_back(ad); };
    network.Events.RequestFailed = [this](const std::string& zone) { failed.push_back(zone); };
    network.Events.Expiring = [this](const InterstitialAd& ad) { expired.push_back(ad); };
    network.Events.RewardGranted = [this](const std::string& zone, const std::string&, bool success, int amount) {
      rewards.push_back(zone + (success ? " granted " : " refused ") + std::to_string(amount));
    };
  }
  /// Delivers one ad at once.
  InterstitialAd Deliver() {
    network.RequestInterstitial(Zone);
    network.Advance(FillDelay);
    // Needs settings that fill within 1.5 s; if the first request is still waiting or refused,
    // delivered is empty and back() is undefined.
    return delivered.back();
  }

  // Declared before the network, which gets its address, so it is built first and destroyed after
  // it.
  RecordingScreen screen;
  SandboxAdNetwork network;
  std::vector<InterstitialAd> delivered, expired;
  std::vector<std::string> failed, rewards;
};
}  // namespace

TEST(SandboxAdNetwork, AnswersARequestAfterItsDelayWithAnAdOrWithout) {
  struct Case {
    const char* name;
    float noFill;
    std::string zone;
    bool configured;
    bool fills;
  };
  const Case cases[] = {
      {"an ad", 0.0f, Zone, true, true},
      {"never an ad", 1.0f, Zone, true, false},
      {"a zone it was not configured with", 0.0f, "vz999999999999999999", true, false},
      {"before it was configured", 0.0f, Zone, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SandboxAdNetwork network({.FillDelay = 1.5f, .NoFillChance = c.noFill}, nullptr, 1);
    if (c.configured) network.Configure("app000000000000000001", {}, {Zone});
    int succeeded = 0, failed = 0;
    network.Events.RequestSucceeded = [&](const InterstitialAd& ad) {
      EXPECT_EQ(ad.ZoneId, c.zone);
      ++succeeded;
    };
    network.Events.RequestFailed = [&](const std::string&) { ++failed; };
    network.RequestInterstitial(c.zone);
    // 1.4 s falls short of the 1.5 s delay and the next 0.2 s passes it, so refusals are shown to
    // wait as long as ads do.
    network.Advance(1.4f);
    EXPECT_EQ(succeeded + failed, 0) << "not before its delay";
    network.Advance(0.2f);
    EXPECT_EQ(succeeded, c.fills ? 1 : 0);
    EXPECT_EQ(failed, c.fills ? 0 : 1);
    EXPECT_EQ(network.PendingRequests(), 0u);
  }
}

TEST(SandboxAdNetwork, ItsChanceIsItsOwnAndRepeatsForOneSeed) {
  const auto fills = [](std::uint32_t seed) {
    Sandbox sandbox({.FillDelay = 0.0f, .NoFillChance = 0.5f}, seed);
    for (int i = 0; i < 40; ++i) sandbox.network.RequestInterstitial(Zone);
    sandbox.network.Advance(0.0f);
    return sandbox.delivered.size();
  };
  EXPECT_EQ(fills(3), fills(3));
  // Half of 40 is 20, and the wide bounds only rule out a chance that fills nearly every request
  // or nearly none.
  EXPECT_GT(fills(3), 5u);
  EXPECT_LT(fills(3), 35u);
}

TEST(SandboxAdNetwork, AVideoWatchedToItsEndGrantsItsRewardOnceAndClosedEarlyNothing) {
  Sandbox sandbox({.VideoLength = 2.0f});
  const InterstitialAd ad = sandbox.Deliver();
  ASSERT_TRUE(sandbox.network.Show(ad));
  EXPECT_FALSE(sandbox.network.Show(ad)) << "one video on the screen at a time";
  sandbox.network.Advance(1.0f);
  sandbox.screen.close();  // the player's close button
  EXPECT_TRUE(sandbox.rewards.empty());
  EXPECT_FALSE(sandbox.network.IsShowing());
  EXPECT_EQ(sandbox.network.DeliveredAds(), 1u) << "a closed ad stays delivered";

  ASSERT_TRUE(sandbox.network.Show(ad)) << "and can be shown again";
  // 1.5 s and 0.5 s end exactly on the 2 s length, and the further 5 s would bring out a second
  // reward if there were one.
  sandbox.network.Advance(1.5f);
  sandbox.network.Advance(0.5f);
  sandbox.network.Advance(5.0f);
  EXPECT_EQ(sandbox.rewards, (std::vector<std::string>{std::string(Zone) + " granted 1"}));
  // Remaining time is rounded up: with 0.5 s left in the second showing the screen reads 1, and
  // the end brings close without a 0.
  EXPECT_EQ(sandbox.screen.calls, (std::vector<std::string>{"open", "2", "1", "close", "open", "2", "1", "close"}));
}

TEST(SandboxAdNetwork, ADeliveredAdExpiresAfterItsTimeButNotWhileItPlays) {
  Sandbox sandbox({.ExpiryTime = 10.0f, .VideoLength = 30.0f});
  const InterstitialAd ad = sandbox.Deliver();
  ASSERT_TRUE(sandbox.network.Show(ad));
  // Twice the 10 s expiry time, yet within the 30 s video, so the ad is still playing.
  sandbox.network.Advance(20.0f);
  EXPECT_TRUE(sandbox.expired.empty()) << "a playing ad does not age";
  sandbox.network.CloseVideo();
  // Ageing counts once the video is closed: 9 s leave the ad valid and the tenth second expires
  // it.
  sandbox.network.Advance(9.0f);
  EXPECT_TRUE(sandbox.expired.empty());
  sandbox.network.Advance(1.0f);
  EXPECT_EQ(sandbox.expired, (std::vector<InterstitialAd>{ad}));
  EXPECT_FALSE(sandbox.network.Show(ad)) << "an expired ad cannot be shown";

  const InterstitialAd next = sandbox.Deliver();
  EXPECT_NE(next.Id, ad.Id);
  sandbox.network.Destroy(next);
  EXPECT_FALSE(sandbox.network.Show(next)) << "nor a destroyed one";
}
