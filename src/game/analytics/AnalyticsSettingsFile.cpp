/*
 * Turns a JSON document into analytics settings, starting from the struct's own defaults and
 * overwriting only the fields present. Each present field is checked as it is read and the first
 * bad one throws, so a caller gets complete settings or none. Names not read here are ignored.
 */
#include "game/analytics/AnalyticsSettingsFile.h"

#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"

namespace Tamber::Zemrold {

namespace {
void Seconds(const AssetJson& reader, const nlohmann::json& root, const char* field, double& value) {
  // An explicit null counts as present and fails the check below.
  if (!root.contains(field)) return;
  if (!root[field].is_number() || root[field].get<double>() < 0) reader.Fail(field, "a number of seconds, 0 or more");
  value = root[field].get<double>();
}

void Count(const AssetJson& reader, const nlohmann::json& root, const char* field, std::size_t& value) {
  if (!root.contains(field)) return;
  // The parser stores only whole numbers without a minus sign as unsigned, so -5 and 20.0 are both
  // refused.
  if (!root[field].is_number_unsigned() || root[field].get<std::size_t>() == 0)
    reader.Fail(field, "a whole number above 0");
  value = root[field].get<std::size_t>();
}
}  // namespace

Engine::AnalyticsSettings AnalyticsSettingsFile::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the analytics settings");
  if (!root.is_object()) reader.Fail("(top level)", "an object of analytics settings");
  Engine::AnalyticsSettings settings;
  if (root.contains("Endpoint")) {
    if (!root["Endpoint"].is_string()) reader.Fail("Endpoint", "a text: an http(s) address, or empty for none");
    settings.Endpoint = root["Endpoint"].get<std::string>();
    // LogsUrl works on the endpoint just stored, so the assignment must come first; an empty
    // result for a non-empty text marks it unusable.
    if (!settings.Endpoint.empty() && settings.LogsUrl().empty())
      reader.Fail("Endpoint", "an http:// or https:// address, or empty for none");
  }
  Count(reader, root, "BatchEvents", settings.BatchEvents);
  Seconds(reader, root, "RequestTimeoutSeconds", settings.RequestTimeoutSeconds);
  Seconds(reader, root, "FirstRetrySeconds", settings.FirstRetrySeconds);
  Seconds(reader, root, "LongestRetrySeconds", settings.LongestRetrySeconds);
  Seconds(reader, root, "QuitUploadSeconds", settings.QuitUploadSeconds);
  Count(reader, root, "MaxQueuedEvents", settings.MaxQueuedEvents);
  Count(reader, root, "MaxQueuedBytes", settings.MaxQueuedBytes);
  return settings;
}

}  // namespace Tamber::Zemrold
