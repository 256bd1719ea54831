/*
 * Drives the rewarded-video provider on a sandbox network whose clock the test moves by hand, and
 * checks when it asks for an ad, holds one, shows it and replaces it. The network answers a
 * request after a delay and reports rewards, failures and expiry through its events, which the
 * provider turns into logged requests and stored callbacks. Frames must begin before the network
 * and the tweens run. Tests that need other network settings change them first and then build a
 * network and a provider of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/SandboxAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/ads/AdcolonyAdsProvider.h"
#include "game/ads/IronSourceAdsProvider.h"
#include "game/ui/TestButton.h"

using namespace Tamber;
using namespace Tamber::Ads;

namespace {
constexpr const char* AppId = "app0123456789abcdef01";
constexpr const char* ZoneId = "vz0123456789abcdef01";
constexpr float FillDelay = 1.5f;

/// The provider on the sandbox network, with frames of real time for both.
class Provider : public ::testing::Test {
 protected:
  // The engine clock is shared by the whole process, so it is reset on both sides of a test and no
  // time leaks into the next one.
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override {
    // Pending tweens are dropped while the provider they may call back into still exists; the
    // fixture's members are destroyed after this method.
    tweens.KillAll();
    Engine::Time::Reset();
  }

  /// `seconds` of frames of a tenth of a second each, as the frame loop runs them.
  void Pass(float seconds) {
    // The small slack absorbs float rounding: 1.5 seconds must give 15 frames, and a sum landing
    // just under 1.5 would otherwise add a sixteenth.
    for (float passed = 0.0f; passed < seconds - 1e-4f; passed += 0.1f) {
      // Neither call below is given the frame's length, so the clock has to move first.
      Engine::Time::BeginFrame(0.1f);
      network.Tick();
      tweens.Update();
    }
  }
  /// Started and holding its first ad.
  void StartWithAnAd() {
    provider.Initialize();
    Pass(FillDelay);
    // A fatal assertion in a helper leaves only the helper, so the calling test still goes on
    // after a failure here.
    ASSERT_TRUE(provider.Ad().has_value());
  }
  // Raises the network's reward event directly, so a reward can arrive with any contents and
  // without a video having run.
  void GrantReward(bool success = true, int amount = 1) {
    network.Events.RewardGranted(ZoneId, "reward", success, amount);
  }
  long Count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  }

  // Order matters from here down: the provider is built last from the members above it and
  // destroyed first, so what it refers to outlives it.
  Engine::LogCapture log;
  Engine::Tweens tweens;
  SandboxAdSettings settings{.FillDelay = FillDelay, .VideoLength = 1.0f};
  SandboxAdNetwork network{settings, nullptr, 5};
  Engine::FixedNetworkStatus reachable{true};
  AdcolonyAdsProvider provider{network, reachable, tweens, AppId, {ZoneId}};
};
}  // namespace

TEST_F(Provider, StartsByConfiguringTheNetworkWithConsentGrantedAndRequestingOneAd) {
  provider.Initialize();
  EXPECT_TRUE(network.IsConfigured());
  EXPECT_EQ(network.AppId(), AppId);
  EXPECT_TRUE(network.Options().GdprRequired);
  EXPECT_EQ(network.Options().GdprConsentString, "1");
  EXPECT_EQ(network.AppOpens(), 1);
  EXPECT_EQ(network.PendingRequests(), 1u);
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"RequestNewAd"}));
  EXPECT_FALSE(provider.IsRewardedVideoReady());
  Pass(FillDelay);
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"RequestNewAd", "OnAdRequestSuccess"}));
  EXPECT_TRUE(provider.IsRewardedVideoReady());
  // Holding a rewarded ad does not make an interstitial ready.
  EXPECT_FALSE(provider.IsInterstitialReady());
}

TEST_F(Provider, IsReadyExactlyWhileItHoldsAnAdAndTheDeviceHasANetwork) {
  // Nothing is held before Initialize, so a reachable network alone is not enough.
  for (const bool online : {true, false}) {
    reachable.SetReachable(online);
    EXPECT_FALSE(provider.IsRewardedVideoReady());
  }
  StartWithAnAd();
  // No frame passes inside the loop: readiness follows the network status at the moment it is
  // asked.
  for (const bool online : {true, false}) {
    reachable.SetReachable(online);
    EXPECT_EQ(provider.IsRewardedVideoReady(), online);
    EXPECT_EQ(provider.HasNetworkConnection(), online);
  }
}

TEST_F(Provider, TwoShowsBeforeARewardKeepOnlyTheSecondActionsAndOneRewardRunsThemOnce) {
  StartWithAnAd();
  std::vector<std::string> calls;
  provider.ShowRewardedVideo([&] { calls.push_back("first success"); }, [&] { calls.push_back("first fail"); });
  network.CloseVideo();  // closed early: nothing is reported
  provider.ShowRewardedVideo([&] { calls.push_back("second success"); }, [&] { calls.push_back("second fail"); });
  EXPECT_TRUE(calls.empty());
  // The video lasts 1 second and an answer takes 1.5, so after this the reward has come while the
  // next request is still pending.
  Pass(settings.VideoLength);
  EXPECT_EQ(calls, (std::vector<std::string>{"second success"}));
  EXPECT_FALSE(provider.Ad().has_value()) << "the shown ad is destroyed and the next requested";
  EXPECT_EQ(network.DeliveredAds(), 0u);
  EXPECT_EQ(network.PendingRequests(), 1u);
  EXPECT_EQ(network.Impressions(), 2);
}

TEST_F(Provider, EveryRewardRunsTheStoredSuccessWhateverItCarries) {
  StartWithAnAd();
  int successes = 0;
  provider.ShowRewardedVideo([&] { ++successes; }, [] { FAIL() << "this provider never reports a failure"; });
  GrantReward(false, 0);
  // A second reward without a second show runs the action again: running it does not clear it.
  GrantReward(true, 50);
  EXPECT_EQ(successes, 2);
}

TEST_F(Provider, AShowWithNoAdHeldShowsNothingLogsOneLineAndStillStoresTheActions) {
  provider.Initialize();  // the request is not answered yet
  // Drops the line logged by the request, leaving just what the show itself logs.
  log.Clear();
  int successes = 0;
  provider.ShowRewardedVideo([&] { ++successes; }, [] {});
  EXPECT_FALSE(network.IsShowing());
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"ShowRewardedVideo: no ad to show"}));
  // The impression is counted although nothing was shown.
  EXPECT_EQ(network.Impressions(), 1);
  GrantReward();
  EXPECT_EQ(successes, 1);
}

TEST_F(Provider, AFailedRequestIsAskedAgainAfterADoublingDelayThatADeliveredAdResets) {
  settings.NoFillChance = 1.0f;
  SandboxAdNetwork failing{settings, nullptr, 5};
  AdcolonyAdsProvider stuck{failing, reachable, tweens, AppId, {ZoneId}};
  stuck.Initialize();
  float now = 0.0f;
  std::vector<float> failures, requests{now};
  // Wraps the handler already installed, so this must come after the provider is set up. The time
  // is noted first and the old handler is then called; without that call the provider would never
  // hear of the failure or retry.
  failing.Events.RequestFailed = [&, heard = failing.Events.RequestFailed](const std::string& zone) {
    failures.push_back(now);
    heard(zone);
  };
  // An eighth of a second is exact in binary, so adding it up for 200 seconds brings no drift.
  constexpr float Frame = 0.125f;
  // The seven waits add up to 123 seconds and their answers to 10.5, so the eighth request comes
  // near 133.5, well inside the limit.
  while (now < 200.0f) {
    const std::size_t logged = log.Infos().size();
    now += Frame;
    Engine::Time::BeginFrame(Frame);
    failing.Tick();
    tweens.Update();
    // A request is recognised by the log growing during the frame; the count after the loop
    // confirms that these lines were requests.
    if (log.Infos().size() > logged) requests.push_back(now);
  }
  // The delay doubles up to 32, and the next step is held at 60 instead of 64.
  const std::vector<float> waits{1, 2, 4, 8, 16, 32, 60};
  ASSERT_GE(failures.size(), waits.size());
  for (std::size_t i = 0; i < waits.size(); ++i) {
    EXPECT_NEAR(failures[i] - requests[i], FillDelay, Frame) << "answered, try " << i;
    EXPECT_NEAR(requests[i + 1] - failures[i], waits[i], Frame) << "asked again, try " << i;
  }
  EXPECT_EQ(Count(log.Infos(), "RequestNewAd"), static_cast<long>(requests.size())) << "each request logs its line";
  // This network never fills a request, so the delivery is raised by hand to see the delay return
  // to its first value.
  failing.Events.RequestSucceeded(InterstitialAd{99, ZoneId});
  EXPECT_EQ(stuck.NextRetrySeconds(), AdcolonyAdsProvider::FirstRetrySeconds);
}

TEST_F(Provider, AnExpiringAdIsReplacedByAFreshRequest) {
  settings.ExpiryTime = 3.0f;
  SandboxAdNetwork expiring{settings, nullptr, 5};
  AdcolonyAdsProvider holder{expiring, reachable, tweens, AppId, {ZoneId}};
  holder.Initialize();
  // Pass would tick the fixture's own network, so this one is advanced directly. The tweens never
  // run here, which shows that the request after an expiry does not wait for one.
  expiring.Advance(FillDelay);
  ASSERT_TRUE(holder.Ad().has_value());
  log.Clear();
  expiring.Advance(3.0f);
  EXPECT_FALSE(holder.Ad().has_value());
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"RequestNewAd"}));
  expiring.Advance(FillDelay);
  EXPECT_TRUE(holder.IsRewardedVideoReady());
}

TEST_F(Provider, EveryPressOfTheTestButtonReportsAnImpressionWithOrWithoutAnAd) {
  Engine::Scene scene;
  Engine::GameObject& object = scene.CreateObject("TestAd");
  auto& button = object.AddComponent<Engine::Button>();
  object.AddComponent<TestButton>(provider);
  provider.Initialize();
  // Pressed before any frame has passed, so no ad is held; this press still accounts for one of
  // the two impressions below.
  button.OnClick().Invoke();  // no ad yet
  Pass(FillDelay);
  button.OnClick().Invoke();
  EXPECT_EQ(network.Impressions(), 2);
  EXPECT_TRUE(network.IsShowing());
}

TEST(IronSourceAdsProvider, IsNeverReadyAndRunsNoAction) {
  IronSourceAdsProvider provider("0123abcd");
  provider.Initialize();
  // Both callbacks fail the test, so even the failure action must stay uncalled.
  provider.ShowRewardedVideo([] { FAIL(); }, [] { FAIL(); });
  provider.ShowInterstitial();
  EXPECT_FALSE(provider.IsRewardedVideoReady());
  EXPECT_FALSE(provider.IsInterstitialReady());
}
