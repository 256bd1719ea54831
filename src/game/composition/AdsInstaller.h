#pragma once
// Rewarded videos and the skip-level offer, composed: the sandbox network with its video
// screen and the advertising provider (application-wide, last in the project), the skip
// system (scene, in the game installer's order) and the skip button on the in-game bar.
#include <cstdint>
#include <optional>

#include "game/ads/AdsSettings.h"
#include "game/level/SkipLevelSettings.h"

namespace Tamber::Engine {
class AssetSource;
class Context;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

/// What one run may change (the command line's --ads-fill-delay, --ads-no-fill,
/// --skip-wait, --debug-ui).
struct AdsOverrides {
  std::optional<float> FillDelay;
  std::optional<float> NoFillChance;
  std::optional<float> SkipWait;
  /// The test button on the in-game bar.
  bool DebugUi = false;
  /// The sandbox network's chance; none: drawn from the device.
  std::optional<std::uint32_t> Seed;
};

/// The advertising and skip-level settings.
struct AdsSetup {
  static constexpr const char* AdsFile = "settings/ads.json";
  static constexpr const char* SkipLevelFile = "settings/skip_level.json";

  Ads::AdsSettings Ads;
  SkipLevel::SkipLevelSettings SkipLevel;

  /// Throws `AssetError` at a broken file.
  static AdsSetup Load(const Engine::AssetSource& assets);
  AdsSetup With(const AdsOverrides& overrides) const;
};

/// The sandbox network (its video screen built from `ui/ad_video.json`) and the provider.
void InstallAds(Engine::Context& app, const Ads::AdsSettings& settings, const Engine::AssetSource& assets,
                std::uint32_t seed);
void InstallSkipLevel(Engine::Context& scene, const SkipLevel::SkipLevelSettings& settings);
/// After the screens: the skip button on the in-game bar; with `debugUi` the test button.
void InstallSkipLevelButton(Engine::Context& scene, bool debugUi);

}  // namespace Tamber::Zemrold
