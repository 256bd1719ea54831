#pragma once
// The second network's provider, kept for a later switch of networks: bound nowhere, it
// shows nothing, is never ready and raises none of its events.
#include <string>

#include "game/ads/IAdsProvider.h"

namespace Tamber::Ads {

class IronSourceAdsProvider : public IAdsProvider {
 public:
  /// `appKey` is the settings' application key of that network.
  explicit IronSourceAdsProvider(std::string appKey) : AppKey(std::move(appKey)) {}

  void Initialize() override {}
  bool IsInterstitialReady() const override { return false; }
  bool IsRewardedVideoReady() const override { return false; }
  void ShowInterstitial() override {}
  void ShowRewardedVideo(Action, Action) override {}

  Action OnRewardedAdSuccess;
  Action OnRewardedAdFail;

 private:
  void RequestInterstitial() {}
  void RequestRewardedVideo() {}

  const std::string AppKey;
};

}  // namespace Tamber::Ads
