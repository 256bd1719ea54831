/*
 * Reads the advertising settings from JSON and checks each value before storing it. Load takes the
 * required identifiers first, passing each through Identifier and HasForm, and then the optional
 * sandbox block. Sandbox fields left out keep the defaults of the settings struct. Failures go
 * through one reader built from the file's located path, with the field's name and the form
 * expected.
 */
#include "game/ads/AdsSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"

namespace Tamber::Ads {

using Zemrold::AssetJson;

namespace {
bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

/// `prefix` followed by `digits` lowercase hexadecimal digits.
bool HasForm(const std::string& text, const std::string& prefix, std::size_t digits) {
  // The length test comes first, so the iterator offset past the prefix stays inside the text. For
  // "app" and 18 digits the text must have 21 characters. An empty prefix matches trivially and
  // leaves the whole text to the digit test.
  return text.size() == prefix.size() + digits && text.starts_with(prefix) &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(), IsLowerHex);
}

std::string Identifier(const AssetJson& reader, const nlohmann::json& value, const std::string& field,
                       const std::string& prefix, std::size_t digits) {
  const std::string expected = "a text of " + (prefix.empty() ? "" : "\"" + prefix + "\" and ") +
                               std::to_string(digits) + " lowercase hexadecimal digits";
  // The type is tested before `get`, which would otherwise throw the JSON library's own error
  // without naming the field.
  if (!value.is_string() || !HasForm(value.get<std::string>(), prefix, digits)) reader.Fail(field, expected);
  return value.get<std::string>();
}

float Seconds(const AssetJson& reader, const nlohmann::json& object, const std::string& field, float fallback) {
  // Tested before indexing, because `operator[]` on a const JSON object requires the key to exist.
  if (!object.contains(field)) return fallback;
  const float value = reader.Number(object[field], "Sandbox." + field);
  if (value < 0.0f) reader.Fail("Sandbox." + field, "a number of seconds, 0 or more");
  return value;
}
}  // namespace

AdsSettings AdsSettings::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the advertising settings");
  if (!root.is_object()) reader.Fail("(top level)", "an object of advertising settings");
  AdsSettings settings;
  settings.APP_ID = Identifier(reader, reader.Member(root, "APP_ID"), "APP_ID", "app", 18);
  const nlohmann::json& zones = reader.Member(root, "ZONE_IDS");
  // Exactly one entry is accepted, which also makes `zones[0]` below valid.
  if (!zones.is_array() || zones.size() != 1) reader.Fail("ZONE_IDS", "a list of one zone identifier");
  settings.ZONE_IDS.push_back(Identifier(reader, zones[0], "ZONE_IDS[0]", "vz", 18));
  settings.IronSourceAppKey = Identifier(reader, reader.Member(root, "IronSourceAppKey"), "IronSourceAppKey", "", 8);

  if (!root.contains("Sandbox")) return settings;
  const nlohmann::json& sandbox = root["Sandbox"];
  if (!sandbox.is_object()) reader.Fail("Sandbox", "an object of the sandbox network's settings");
  // A reference, so the values land in the returned settings; each fallback passed below is the
  // field's current default.
  SandboxAdSettings& s = settings.Sandbox;
  s.FillDelay = Seconds(reader, sandbox, "FillDelay", s.FillDelay);
  s.ExpiryTime = Seconds(reader, sandbox, "ExpiryTime", s.ExpiryTime);
  s.VideoLength = Seconds(reader, sandbox, "VideoLength", s.VideoLength);
  if (sandbox.contains("NoFillChance")) {
    s.NoFillChance = reader.Number(sandbox["NoFillChance"], "Sandbox.NoFillChance");
    // Both ends are allowed: 0 and 1 pass, 1.5 fails.
    if (s.NoFillChance < 0.0f || s.NoFillChance > 1.0f) reader.Fail("Sandbox.NoFillChance", "a chance from 0 to 1");
  }
  return settings;
}

}  // namespace Tamber::Ads
