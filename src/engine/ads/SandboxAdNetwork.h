#pragma once
// The advertising network of builds without a real one: requests are answered after the
// configured delay, with an ad or (by the configured chance) without; a delivered ad expires
// after its time; a shown ad plays on the video screen as a countdown and grants its reward
// when watched to the end, nothing when closed early. Runs on real (unscaled) frame time.
// Its chance has its own generator, so the game's seeded randomness is never drawn from.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/IVideoScreen.h"
#include "engine/ads/SandboxAdSettings.h"
#include "engine/context/Hooks.h"

namespace Tamber::Ads {

class SandboxAdNetwork : public IAdNetwork, public IAdEventTracker, public Engine::ITickable {
 public:
  /// The reward a watched video grants.
  static constexpr const char* RewardName = "reward";

  /// `screen` may be none: the video then plays unseen.
  SandboxAdNetwork(const SandboxAdSettings& settings, IVideoScreen* screen, std::uint32_t seed);

  void Configure(const std::string& appId, const AppOptions& options, const std::vector<std::string>& zoneIds) override;
  void RequestInterstitial(const std::string& zoneId, const AdOptions& options = {}) override;
  bool Show(const InterstitialAd& ad) override;
  void Destroy(const InterstitialAd& ad) override;
  IAdEventTracker& Tracker() override { return *this; }

  void TrackAppOpen() override { ++_appOpens; }
  void TrackAdImpression() override { ++_impressions; }

  void Tick() override;
  /// Lets `seconds` pass: answers due requests, ends a video that has played, expires ads.
  void Advance(float seconds);
  /// The player's close button: the video ends without a reward; the ad stays delivered.
  void CloseVideo();

  bool IsConfigured() const { return _configured; }
  const std::string& AppId() const { return _appId; }
  const AppOptions& Options() const { return _options; }
  bool IsShowing() const { return _showing.has_value(); }
  std::size_t PendingRequests() const { return _requests.size(); }
  std::size_t DeliveredAds() const { return _delivered.size(); }
  int AppOpens() const { return _appOpens; }
  int Impressions() const { return _impressions; }

 private:
  // Each counts from the step after the one it was made in (`Step` is that step's number).
  struct Request {
    std::string ZoneId;
    float Left;
    std::uint64_t Step;
  };
  struct Delivered {
    InterstitialAd Ad;
    float Left;
    std::uint64_t Step;
  };
  struct Showing {
    InterstitialAd Ad;
    float Left;
    int ShownSeconds;  // what the screen says, told again only when it changes
  };

  bool Fills();
  void AdvanceVideo(float seconds);
  void AnswerRequests(float seconds);
  void ExpireAds(float seconds);

  SandboxAdSettings _settings;
  IVideoScreen* _screen;
  std::mt19937 _chance;
  bool _configured = false;
  std::string _appId;
  AppOptions _options;
  std::vector<std::string> _zones;
  std::vector<Request> _requests;
  std::vector<Delivered> _delivered;
  std::optional<Showing> _showing;
  std::uint64_t _lastAdId = 0;
  std::uint64_t _step = 0;
  int _appOpens = 0;
  int _impressions = 0;
};

}  // namespace Tamber::Ads
