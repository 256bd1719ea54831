#include "game/level/SkipLevelSettings.h"

#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"

namespace Tamber::Zemrold::SkipLevel {

SkipLevelSettings SkipLevelSettings::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the skip-level settings");
  if (!root.is_object()) reader.Fail("(top level)", "an object of skip-level settings");
  SkipLevelSettings settings;
  const auto ignored = AssetJson::WholeNumber(reader.Member(root, "AmountOfIgnoredLevels"), -1, INT32_MAX);
  if (!ignored) reader.Fail("AmountOfIgnoredLevels", "a whole number, -1 or more");
  settings.AmountOfIgnoredLevels = static_cast<std::int32_t>(*ignored);
  settings.WaitTime = reader.Number(reader.Member(root, "WaitTime"), "WaitTime");
  if (settings.WaitTime < 0.0f) reader.Fail("WaitTime", "a number of seconds, 0 or more");
  return settings;
}

}  // namespace Tamber::Zemrold::SkipLevel
