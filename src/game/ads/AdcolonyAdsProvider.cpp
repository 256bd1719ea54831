/*
 * Runs one ad slot as a loop. RequestNewAd empties the slot and asks for an ad, and the network
 * answers through the handlers that Initialize installs. A delivery fills the slot, a failure
 * schedules another RequestNewAd, and an expiry or a granted reward calls it directly.
 * ShowRewardedVideo stores the caller's actions, which the reward handler reads later.
 */
#include "game/ads/AdcolonyAdsProvider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/INetworkStatus.h"
#include "engine/tween/Tweens.h"

namespace Tamber::Ads {

AdcolonyAdsProvider::AdcolonyAdsProvider(IAdNetwork& network, Engine::INetworkStatus& networkStatus,
                                         Engine::Tweens& tweens, std::string appId, std::vector<std::string> zoneIds)
    : APP_ID(std::move(appId)),
      ZONE_IDS(std::move(zoneIds)),
      _network(network),
      _networkStatus(networkStatus),
      _tweens(tweens) {}

// The network and the tweens are held by reference and not owned here, while the handlers and the
// waiting retry capture `this`. Both are detached here so that neither calls into a destroyed
// provider.
AdcolonyAdsProvider::~AdcolonyAdsProvider() {
  _retry.Kill();
  _network.Events = {};
}

void AdcolonyAdsProvider::Initialize() {
  // Consent is always declared granted here; the launch gate does not change it.
  const AppOptions options{.GdprRequired = true, .GdprConsentString = "1"};
  _network.Configure(APP_ID, options, ZONE_IDS);
  _network.Events.RewardGranted = [this](const std::string& zone, const std::string& name, bool success, int amount) {
    OnRewardGranted(zone, name, success, amount);
  };
  _network.Events.RequestSucceeded = [this](const InterstitialAd& ad) { OnAdRequestSuccess(ad); };
  _network.Events.Expiring = [this](const InterstitialAd& ad) { OnAdExpired(ad); };
  _network.Events.RequestFailed = [this](const std::string&) { OnAdRequestFailed(); };
  TrackAppOpen();
  // Comes after the handlers are set, so an answer given during the request itself is still heard.
  RequestNewAd();
}

void AdcolonyAdsProvider::RequestNewAd() {
  Engine::Log::Info("RequestNewAd");
  _retry.Kill();  // this request replaces a retry still waiting
  if (_ad) _network.Destroy(*_ad);
  // The slot is cleared before the zone check, so with no zones nothing is requested and nothing
  // stays held. Until a delivery fills the slot again, IsRewardedVideoReady returns false.
  _ad.reset();
  if (ZONE_IDS.empty()) return;
  _network.RequestInterstitial(ZONE_IDS.front(), AdOptions{});
}

void AdcolonyAdsProvider::OnAdRequestSuccess(const InterstitialAd& ad) {
  Engine::Log::Info("OnAdRequestSuccess");
  _ad = ad;
  _retrySeconds = FirstRetrySeconds;
}

void AdcolonyAdsProvider::OnAdRequestFailed() {
  // The wait is read before the doubling, so failures in a row wait 1, 2, 4, 8, 16 and 32 seconds.
  // The next doubling gives 64, which is cut to 60.
  const float wait = _retrySeconds;
  _retrySeconds = std::min(_retrySeconds * 2.0f, LongestRetrySeconds);
  _retry.Kill();
  _retry = _tweens
               .DelayedCall(
                   wait, [this] { RequestNewAd(); }, /*unscaled=*/true)
               .SetId(RetryTweenId);
}

void AdcolonyAdsProvider::OnAdExpired(const InterstitialAd&) { RequestNewAd(); }

void AdcolonyAdsProvider::OnRewardGranted(const std::string&, const std::string&, bool, int) {
  if (OnRewardedAdSuccess) {
    // The action may start another show, which replaces the stored ones while this runs.
    const Action success = OnRewardedAdSuccess;
    success();
  }
  RequestNewAd();
}

bool AdcolonyAdsProvider::IsRewardedVideoReady() const { return _ad.has_value() && HasNetworkConnection(); }

bool AdcolonyAdsProvider::HasNetworkConnection() const { return _networkStatus.IsReachable(); }

void AdcolonyAdsProvider::ShowRewardedVideo(Action successCallback, Action failCallback) {
  TrackAdImpression();
  // The ad may have expired between the caller's readiness check and this call.
  if (!_ad || !_network.Show(*_ad)) Engine::Log::Info("ShowRewardedVideo: no ad to show");
  OnRewardedAdFail = std::move(failCallback);
  OnRewardedAdSuccess = std::move(successCallback);
}

void AdcolonyAdsProvider::TrackAppOpen() { _network.Tracker().TrackAppOpen(); }

void AdcolonyAdsProvider::TrackAdImpression() { _network.Tracker().TrackAdImpression(); }

}  // namespace Tamber::Ads
