/*
 * Builds the settings from one JSON object in the assets, checking the type of each field before
 * its value is taken.
 */
#include "game/launch_gate/LaunchGateSettings.h"

#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"

namespace Tamber::LaunchGate {

namespace {
using Zemrold::AssetJson;

// No conversion is made: a 1 or a quoted "true" is reported as broken.
bool Flag(const AssetJson& reader, const nlohmann::json& root, const char* field) {
  const nlohmann::json& value = reader.Member(root, field);
  if (!value.is_boolean()) reader.Fail(field, "true or false");
  return value.get<bool>();
}

// Only the type is checked, so an empty or unusable link passes here and shows up later.
std::string Link(const AssetJson& reader, const nlohmann::json& root, const char* field) {
  const nlohmann::json& value = reader.Member(root, field);
  if (!value.is_string()) reader.Fail(field, "a link (https://, http:// or file: in the assets), or \"\"");
  return value.get<std::string>();
}
}  // namespace

LaunchGateSettings LaunchGateSettings::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the consent gate's settings");
  if (!root.is_object()) reader.Fail("(top level)", "an object of consent gate settings");
  // Braces evaluate from left to right, so the first broken field in this order is the one
  // reported.
  return {Flag(reader, root, "ShowManualy"), Flag(reader, root, "UsePrivacyPolicy"),
          Link(reader, root, "PrivacyPolicyLink"), Flag(reader, root, "UseTermsOfService"),
          Link(reader, root, "TermsOfServiceLink")};
}

}  // namespace Tamber::LaunchGate
