#include "game/assets/AssetJson.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/assets/AssetError.h"

namespace Tamber::Zemrold {

using Json = nlohmann::json;

Json AssetJson::Read(const Engine::AssetSource& assets, const std::string& path, const std::string& expected) {
  const std::string file = assets.Locate(path);
  const std::optional<std::string> text = assets.Read(path);
  if (!text) throw AssetError(file, "cannot be opened");
  Json root = Json::parse(*text, nullptr, false);
  if (root.is_discarded()) throw AssetError(file, "malformed JSON; expected " + expected);
  return root;
}

void AssetJson::Fail(const std::string& field, const std::string& expected) const {
  throw AssetError(_file, field + ": expected " + expected);
}

const Json& AssetJson::Member(const Json& object, const std::string& field) const {
  const auto dot = field.rfind('.');
  const std::string name = dot == std::string::npos ? field : field.substr(dot + 1);
  if (!object.is_object() || !object.contains(name)) Fail(field, "a value");
  return object.at(name);
}

float AssetJson::Number(const Json& value, const std::string& field) const {
  if (!value.is_number()) Fail(field, "a number");
  return value.get<float>();
}

Engine::Color AssetJson::ColorOf(const Json& value, const std::string& field) const {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) Fail(field, "[r, g, b] or [r, g, b, a] from 0 to 1");
  for (const Json& channel : value)
    if (!channel.is_number() || channel.get<float>() < 0.0f || channel.get<float>() > 1.0f)
      Fail(field, "[r, g, b] or [r, g, b, a] from 0 to 1");
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
          value.size() == 4 ? value[3].get<float>() : 1.0f};
}

}  // namespace Tamber::Zemrold
