#pragma once
// How the sandbox network behaves: the game's stand-in for a real network, with ads that
// arrive after a delay (or not at all), expire, and play as a countdown.
namespace Tamber::Ads {

struct SandboxAdSettings {
  /// Seconds from a request to its answer.
  float FillDelay = 1.5f;
  /// The chance, from 0 to 1, that a request is answered with no ad.
  float NoFillChance = 0.0f;
  /// Seconds a delivered ad stays showable (not counting while it plays).
  float ExpiryTime = 600.0f;
  /// Seconds a video plays before it earns its reward.
  float VideoLength = 5.0f;
};

}  // namespace Tamber::Ads
