#pragma once
// Reads the analytics settings (assets/settings/analytics.json); every field may be left out.
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/storage/AssetSource.h"

namespace Tamber::Zemrold {

class AnalyticsSettingsFile {
 public:
  /// A field of the wrong kind stops start-up with an error naming the file and the field.
  static Engine::AnalyticsSettings Load(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::Zemrold
