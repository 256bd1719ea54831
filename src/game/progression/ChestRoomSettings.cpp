/*
 * Reads the chest room's settings from JSON and checks each field against its range and against
 * the others. The order matters: RequiredKeys is read before ChestsAmount and the diamond minimum
 * before the maximum, as the later check uses the earlier value. The skins catalogue must be
 * loaded beforehand.
 */
#include "game/progression/ChestRoomSettings.h"

#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"
#include "game/progression/SkinsCatalog.h"
#include "game/progression/SkinsGroupData.h"

namespace Tamber::Zemrold {

namespace {
// Both bounds are included. A number written as 3.0 is refused, since JSON parsing makes it a
// floating-point value. The range is tested before narrowing to int: 4294967299 would otherwise
// wrap to 3 and pass.
int WholeNumber(const AssetJson& reader, const nlohmann::json& root, const char* field, int least, int most) {
  const nlohmann::json& value = reader.Member(root, field);
  if (!value.is_number_integer() || value.get<long long>() < least || value.get<long long>() > most)
    reader.Fail(field, "a whole number from " + std::to_string(least) + " to " + std::to_string(most));
  return value.get<int>();
}
}  // namespace

ChestRoomSettings ChestRoomSettings::Load(const Engine::AssetSource& assets, const std::string& path,
                                          const SkinsCatalog& skins) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the chest room's settings");
  if (!root.is_object()) reader.Fail("(top level)", "an object of chest room settings");
  ChestRoomSettings settings;
  // At least one: a room that needs no key would open after every level and never let go.
  settings.RequiredKeys = WholeNumber(reader, root, "RequiredKeys", 1, 1000);
  settings.ChestsAmount = WholeNumber(reader, root, "ChestsAmount", 1, 100);
  // A visit opens as many chests as it takes keys: there must be that many.
  if (settings.ChestsAmount < settings.RequiredKeys)
    reader.Fail("ChestsAmount", "at least RequiredKeys (" + std::to_string(settings.RequiredKeys) + ") chests");
  settings.SkinsInChestsAmount = WholeNumber(reader, root, "SkinsInChestsAmount", 0, 100);
  settings.MinDiamondsAmount = WholeNumber(reader, root, "MinDiamondsAmount", 0, 1000000);
  // The minimum just read is the lower bound: with 10, a maximum of 9 is refused and 10 is
  // accepted.
  settings.MaxDiamondsAmount = WholeNumber(reader, root, "MaxDiamondsAmount", settings.MinDiamondsAmount, 1000000);
  if (settings.SkinsInChestsAmount > 0) {
    // One special group anywhere in the catalogue is enough. With no skin chests the catalogue is
    // not looked at.
    bool special = false;
    for (const auto& group : skins.Groups()) special = special || group->IsSpecial();
    if (!special)
      reader.Fail("SkinsInChestsAmount", "0, since the skins catalogue has no special group to win skins from");
  }
  return settings;
}

}  // namespace Tamber::Zemrold
