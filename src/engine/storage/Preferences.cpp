#include "engine/storage/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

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

// Parses the file's text; on failure returns nothing and says why in `whyNot`.
std::optional<Values> Parse(const std::string& text, std::string& whyNot) {
  Json object;
  if (!JsonText::Parse(text, object, whyNot)) return std::nullopt;
  if (!object.is_object()) {
    whyNot = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : object.items()) {
    if (!FitsInt32(value)) {
      whyNot = "\"" + key + "\" is not a 32-bit integer";
      return std::nullopt;
    }
    values.emplace(key, value.get<std::int32_t>());
  }
  return values;
}

}  // namespace

Preferences::Preferences(std::filesystem::path dataDirectory)
    : _file(dataDirectory / FileName, "Preferences file", "starting empty") {}

void Preferences::Initialize() {
  _values.clear();
  _file.Load([this](const std::string& text) {
    std::string whyNot;
    if (std::optional<Values> values = Parse(text, whyNot)) _values = std::move(*values);
    return whyNot;
  });
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto found = _values.find(key);
  return found == _values.end() ? defaultValue : found->second;
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::SetInt(std::string_view key, std::int32_t value) {
  _values.insert_or_assign(std::string(key), value);
  Write();
}

void Preferences::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  if (found == _values.end()) return;
  _values.erase(found);
  Write();
}

void Preferences::Write() const { _file.Write(Json(_values).dump()); }

}  // namespace Tamber::Engine
