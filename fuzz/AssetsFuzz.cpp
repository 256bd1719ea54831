// The authored JSON files as anyone could write them. The input's first line names the
// file (its first letter chooses: e elements, s skins, f finish effect, l wall colours,
// a analytics, n notifications, g the consent gate, d advertising, k skip level, m a map
// catalogue); the rest is the file. A broken file may
// only end in the one asset error.
#include "fuzz/FuzzSupport.h"
#include "game/ads/AdsSettings.h"
#include "game/analytics/AnalyticsSettingsFile.h"
#include "game/assets/AssetError.h"
#include "game/launch_gate/LaunchGateSettings.h"
#include "game/level/FinishEffectSettings.h"
#include "game/level/LevelColorizeSettings.h"
#include "game/level/SkipLevelSettings.h"
#include "game/map/MapAssets.h"
#include "game/map/MapElementsCatalog.h"
#include "game/notifications/MobileNotificationsInstaller.h"
#include "game/progression/SkinsCatalog.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

void Load(char kind, const Engine::AssetSource& assets) {
  switch (kind) {
    case 'e':
      MapElementsCatalog::Load(assets, "asset.json");
      return;
    case 's':
      SkinsCatalog::Load(assets, "asset.json");
      return;
    case 'f':
      FinishEffectSettings::Load(assets, "asset.json");
      return;
    case 'l':
      LevelColorizeSettings::Load(assets, "asset.json");
      return;
    case 'a':
      AnalyticsSettingsFile::Load(assets, "asset.json");
      return;
    case 'n':
      MobileNotifications::MobileNotificationsInstaller::Load(assets, "asset.json");
      return;
    case 'g':
      LaunchGate::LaunchGateSettings::Load(assets, "asset.json");
      return;
    case 'd':
      Ads::AdsSettings::Load(assets, "asset.json");
      return;
    case 'k':
      SkipLevel::SkipLevelSettings::Load(assets, "asset.json");
      return;
    default:
      MapAssets::CatalogueFiles(assets, "asset.json");
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = Fuzz::Text(data, size);
  const std::size_t line = input.find('\n');
  if (line == std::string_view::npos || line == 0) return 0;
  Engine::MemoryAssetSource assets;
  assets.Add("asset.json", std::string(input.substr(line + 1)));
  try {
    Load(input[0], assets);
  } catch (const AssetError&) {
    // the one way a broken file may end
  }
  return 0;
}
