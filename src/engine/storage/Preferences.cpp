#include "engine/storage/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"

namespace Tamber::Engine {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, std::int32_t, std::less<>>;

bool FitsInt32(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!value.is_number_integer()) return false;
  const auto wide = value.get<std::int64_t>();
  return wide >= std::numeric_limits<std::int32_t>::min() && wide <= std::numeric_limits<std::int32_t>::max();
}

struct Parsed {
  Values Usable;
  std::map<std::string, std::string> Unusable;  // key → its value as JSON text
};

// Parses the file's text; on failure returns nothing and says why in `whyNot`. A field that
// holds no 32-bit integer is only that field's problem: it is kept aside, not the file.
std::optional<Parsed> Parse(const std::string& text, std::string& whyNot) {
  Json object;
  if (!JsonText::Parse(text, object, whyNot)) return std::nullopt;
  if (!object.is_object()) {
    whyNot = "not a JSON object";
    return std::nullopt;
  }
  Parsed parsed;
  for (const auto& [key, value] : object.items()) {
    if (FitsInt32(value)) {
      parsed.Usable.emplace(key, value.get<std::int32_t>());
    } else {
      parsed.Unusable.emplace(key, value.dump());
    }
  }
  return parsed;
}

}  // namespace

Preferences::Preferences(std::filesystem::path dataDirectory)
    : _file(dataDirectory / FileName, "Preferences file", "starting empty") {}

void Preferences::Initialize() {
  _values.clear();
  _unusable.clear();
  _file.Load([this](const std::string& text) {
    std::string whyNot;
    std::optional<Parsed> parsed = Parse(text, whyNot);
    if (!parsed) return whyNot;
    _values = std::move(parsed->Usable);
    _unusable = std::move(parsed->Unusable);
    for (const auto& [key, value] : _unusable)
      Log::Error("Preferences file \"" + _file.Path().string() + "\": field \"" + key + "\" holds " +
                 (value.size() > 40 ? value.substr(0, 40) + "..." : value) +
                 ", not a 32-bit integer; its default is used, the other fields hold");
    return std::string();
  });
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto found = _values.find(key);
  return found == _values.end() ? defaultValue : found->second;
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::SetInt(std::string_view key, std::int32_t value) {
  _unusable.erase(std::string(key));
  _values.insert_or_assign(std::string(key), value);
  Write();
}

void Preferences::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  const bool unusable = _unusable.erase(std::string(key)) > 0;
  if (found == _values.end() && !unusable) return;
  if (found != _values.end()) _values.erase(found);
  Write();
}

// A field the game could not use goes back as it was: it is the player's, not ours to drop.
void Preferences::Write() const {
  Json object(_values);
  for (const auto& [key, value] : _unusable) object[key] = Json::parse(value);
  _file.Write(object.dump());
}

}  // namespace Tamber::Engine
