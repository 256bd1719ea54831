/*
 * Reads the colour settings of the finish wave and of the walls from JSON assets. Both loaders
 * share ColorList, and pass each field's name along so that a failure can point at the faulty
 * entry.
 */
#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"
#include "game/level/FinishEffectSettings.h"
#include "game/level/LevelColorizeSettings.h"

namespace Tamber::Zemrold {

namespace {
std::vector<Engine::Color> ColorList(const AssetJson& reader, const nlohmann::json& root, const std::string& field) {
  const nlohmann::json& list = reader.Member(root, field);
  // The list may not be empty: its users pick a random index below its size, and an empty list has
  // no such index.
  if (!list.is_array() || list.empty()) reader.Fail(field, "a non-empty list of colours");
  std::vector<Engine::Color> colors;
  // The index becomes part of the field name, so the third colour of Colors is reported as
  // Colors[2].
  for (std::size_t i = 0; i < list.size(); ++i)
    colors.push_back(reader.ColorOf(list[i], field + "[" + std::to_string(i) + "]"));
  return colors;
}
}  // namespace

FinishEffectSettings FinishEffectSettings::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the finish effect's settings");
  return {ColorList(reader, root, "Colors")};
}

LevelColorizeSettings LevelColorizeSettings::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const nlohmann::json root = AssetJson::Read(assets, path, "the wall colour settings");
  LevelColorizeSettings settings;
  // Only the material's name is read here; the WallMaterial pointer stays null in the returned
  // settings.
  const nlohmann::json& material = reader.Member(root, "WallMaterial");
  if (!material.is_string()) reader.Fail("WallMaterial", "the name of the walls' material in elements.json");
  settings.WallMaterialName = material.get<std::string>();
  settings.DefaultColor = reader.ColorOf(reader.Member(root, "DefaultColor"), "DefaultColor");
  settings.SpecialColors = ColorList(reader, root, "SpecialColors");
  return settings;
}

}  // namespace Tamber::Zemrold
