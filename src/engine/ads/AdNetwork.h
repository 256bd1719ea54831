#pragma once
// The advertising network as the game uses it: configured once with the application's
// identifier, its options and its zones; interstitial ads requested per zone and delivered
// later (or refused); a delivered ad shown, and destroyed once it is of no more use. What
// happens comes back through the events, always in a later frame on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tamber::Ads {

/// What the application declares to the network when it configures it.
struct AppOptions {
  /// Whether the player's consent under the GDPR privacy framework is required.
  bool GdprRequired = false;
  /// The consent string handed on to buyers ("1": granted).
  std::string GdprConsentString;
};

/// How one request should be served; the defaults serve.
struct AdOptions {};

/// A delivered ad, named by the network's own number.
struct InterstitialAd {
  std::uint64_t Id = 0;
  std::string ZoneId;

  friend bool operator==(const InterstitialAd&, const InterstitialAd&) = default;
};

/// Reports the moments the network counts for the application.
class IAdEventTracker {
 public:
  virtual ~IAdEventTracker() = default;
  virtual void TrackAppOpen() = 0;
  virtual void TrackAdImpression() = 0;
};

/// The network's events; each listener is set once by the one client of the network.
struct AdNetworkEvents {
  std::function<void(const InterstitialAd& ad)> RequestSucceeded;
  std::function<void(const std::string& zoneId)> RequestFailed;
  /// A delivered ad can no longer be shown; the network forgets it.
  std::function<void(const InterstitialAd& ad)> Expiring;
  /// A watched video earned its reward: the zone, the reward's name, whether it was
  /// granted, and its amount.
  std::function<void(const std::string& zoneId, const std::string& rewardName, bool success, int amount)> RewardGranted;
};

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  virtual void Configure(const std::string& appId, const AppOptions& options,
                         const std::vector<std::string>& zoneIds) = 0;
  /// Answered later by `RequestSucceeded` or `RequestFailed`.
  virtual void RequestInterstitial(const std::string& zoneId, const AdOptions& options = {}) = 0;
  /// Puts a delivered ad on the screen; false when it cannot be shown (not delivered, expired,
  /// destroyed, or another ad on the screen).
  virtual bool Show(const InterstitialAd& ad) = 0;
  virtual void Destroy(const InterstitialAd& ad) = 0;
  virtual IAdEventTracker& Tracker() = 0;

  AdNetworkEvents Events;
};

}  // namespace Tamber::Ads
