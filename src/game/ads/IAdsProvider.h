#pragma once
// Every advertisement the game shows goes through this: whether an interstitial or a
// rewarded video can be shown now, and showing one. Each provider also has the initialise
// hook, run once after composition.
#include <functional>

#include "engine/context/Hooks.h"

namespace Tamber::Ads {

class IAdsProvider : public Engine::IInitializable {
 public:
  using Action = std::function<void()>;

  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  virtual void ShowInterstitial() = 0;
  /// `successCallback` runs when the reward is granted, `failCallback` when it is not.
  virtual void ShowRewardedVideo(Action successCallback, Action failCallback) = 0;
};

}  // namespace Tamber::Ads
