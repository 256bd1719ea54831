#pragma once
// When a level may be skipped for a rewarded video (assets/settings/skip_level.json).
#include <cstdint>
#include <string>

namespace Tamber::Engine {
class AssetSource;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold::SkipLevel {

struct SkipLevelSettings {
  /// Regular levels whose level number is at most this never offer a skip.
  std::int32_t AmountOfIgnoredLevels = 0;
  /// Seconds of play before the offer is decided.
  float WaitTime = 0.0f;

  /// Throws `AssetError` naming the file and the field for a missing or malformed value.
  static SkipLevelSettings Load(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::Zemrold::SkipLevel
