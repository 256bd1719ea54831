#pragma once
// The live advertising provider: keeps one rewarded video loaded from the network's rewarded
// zone, shows it on request and runs the caller's success action when the network grants
// the reward, then loads the next. It is ready while it holds an ad and the device has a
// network. It does not hear an ad being closed: after a show without a reward the same ad
// stays held and the stored actions stay until the next show or reward.
// A failed request is asked again after a growing delay (1 s, doubling, at most 60 s; a
// delivered ad starts the count again), so a network that always fails costs nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/tween/Tween.h"
#include "game/ads/IAdsProvider.h"

namespace Tamber::Engine {
class INetworkStatus;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Ads {

class AdcolonyAdsProvider : public IAdsProvider {
 public:
  static constexpr float FirstRetrySeconds = 1.0f;
  static constexpr float LongestRetrySeconds = 60.0f;
  static constexpr const char* RetryTweenId = "ads_retry";

  /// `appId` and `zoneIds` are the settings' `APP_ID` and `ZONE_IDS`; the first zone is
  /// the rewarded-video zone.
  AdcolonyAdsProvider(IAdNetwork& network, Engine::INetworkStatus& networkStatus, Engine::Tweens& tweens,
                      std::string appId, std::vector<std::string> zoneIds);
  ~AdcolonyAdsProvider() override;

  const std::string APP_ID;
  const std::vector<std::string> ZONE_IDS;

  void Initialize() override;
  bool IsInterstitialReady() const override { return false; }
  bool IsRewardedVideoReady() const override;
  void ShowInterstitial() override {}
  void ShowRewardedVideo(Action successCallback, Action failCallback) override;

  bool HasNetworkConnection() const;
  void RequestNewAd();

  /// The ad loaded and not yet replaced.
  const std::optional<InterstitialAd>& Ad() const { return _ad; }
  /// The actions of the current show.
  Action OnRewardedAdSuccess;
  Action OnRewardedAdFail;
  /// Seconds the next failed request waits before it is asked again.
  float NextRetrySeconds() const { return _retrySeconds; }

 private:
  void OnAdRequestSuccess(const InterstitialAd& ad);
  void OnAdRequestFailed();
  void OnAdExpired(const InterstitialAd& ad);
  void OnRewardGranted(const std::string& zoneId, const std::string& rewardName, bool success, int amount);
  void TrackAppOpen();
  void TrackAdImpression();

  IAdNetwork& _network;
  Engine::INetworkStatus& _networkStatus;
  Engine::Tweens& _tweens;
  std::optional<InterstitialAd> _ad;
  float _retrySeconds = FirstRetrySeconds;
  Engine::Tween _retry;
};

}  // namespace Tamber::Ads
