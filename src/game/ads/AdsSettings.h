#pragma once
// The advertising settings (assets/settings/ads.json): the network's application and zone
// identifiers, the second network's key, and how the sandbox network behaves.
#include <string>
#include <vector>

#include "engine/ads/SandboxAdSettings.h"

namespace Tamber::Engine {
class AssetSource;
}  // namespace Tamber::Engine

namespace Tamber::Ads {

struct AdsSettings {
  /// "app" and 18 lowercase hexadecimal digits.
  std::string APP_ID;
  /// One zone: "vz" and 18 lowercase hexadecimal digits, the rewarded-video zone.
  std::vector<std::string> ZONE_IDS;
  /// 8 lowercase hexadecimal digits.
  std::string IronSourceAppKey;
  SandboxAdSettings Sandbox;

  /// Throws `AssetError` naming the file and the field for a missing or malformed value.
  static AdsSettings Load(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::Ads
