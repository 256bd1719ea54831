#include "game/progression/SkinsCatalog.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/map/AssetError.h"

namespace Tamber::Zemrold {

using Json = nlohmann::json;

SkinData* SkinsCatalog::GetSkinAndGroup(std::string_view skinId, SkinsGroupData** groupData) const {
  for (const auto& group : _groups) {
    if (SkinData* skin = group->TryGetSkinById(skinId)) {
      if (groupData) *groupData = group.get();
      return skin;
    }
  }
  Engine::Log::Error("Skin with id " + std::string(skinId) + " not found in any group!");
  if (groupData) *groupData = nullptr;
  return nullptr;
}

namespace {

struct Reader {
  std::string file;

  [[noreturn]] void Fail(const std::string& field, const std::string& expected) const {
    throw AssetError(file, field + ": expected " + expected);
  }
  const Json& Member(const Json& object, const char* name, const std::string& where) const {
    if (!object.is_object() || !object.contains(name)) Fail(where + name, "a value");
    return object.at(name);
  }
  float Number(const Json& value, const std::string& where) const {
    if (!value.is_number()) Fail(where, "a number");
    return value.get<float>();
  }
  Engine::Color ColorOf(const Json& value, const std::string& where) const {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) Fail(where, "[r, g, b] or [r, g, b, a] from 0 to 1");
    Engine::Color c{Number(value[0], where), Number(value[1], where), Number(value[2], where),
                    value.size() == 4 ? Number(value[3], where) : 1.0f};
    return c;
  }
  Engine::TorusShape Shape(const Json& skin, const std::string& where) const {
    Engine::TorusShape shape;
    if (!skin.contains("ring")) return shape;
    const Json& ring = skin.at("ring");
    if (ring.contains("thickness")) shape.MinorRadius = Number(ring.at("thickness"), where + "ring.thickness");
    if (ring.contains("radius")) shape.MajorRadius = Number(ring.at("radius"), where + "ring.radius");
    if (ring.contains("facets")) shape.MinorSegments = static_cast<int>(Number(ring.at("facets"), where + "ring.facets"));
    if (shape.MinorSegments < 3 || shape.MinorRadius <= 0 || shape.MajorRadius <= shape.MinorRadius)
      Fail(where + "ring", "a radius above the thickness and at least 3 facets");
    return shape;
  }
  std::shared_ptr<Engine::Material> MaterialOf(const Json& skin, const std::string& id, const std::string& where) const {
    const Json& surface = Member(skin, "material", where);
    const std::string kind = surface.value("shading", "glossy");
    const Engine::Shading shading = kind == "metal"  ? Engine::Shading::Metal
                                    : kind == "matte" ? Engine::Shading::Matte
                                    : kind == "glossy" ? Engine::Shading::Glossy
                                                       : (Fail(where + "material.shading", "matte, glossy or metal"), Engine::Shading::Matte);
    auto material = std::make_shared<Engine::Material>("skin:" + id, shading);
    material->SetColor(Engine::MaterialProperty::BaseColor, ColorOf(Member(surface, "dough", where + "material."), where + "material.dough"));
    material->SetColor(Engine::MaterialProperty::AccentColor, ColorOf(Member(surface, "icing", where + "material."), where + "material.icing"));
    Engine::Sprinkles sprinkles;
    sprinkles.Enabled = surface.value("sprinkles", false);
    material->SetSprinkles(sprinkles);
    return material;
  }
  SkinData Skin(const Json& skin, const std::string& where) const {
    const Json& id = Member(skin, "id", where);
    if (!id.is_string() || id.get<std::string>().empty()) Fail(where + "id", "a non-empty string");
    const std::string name = skin.value("name", id.get<std::string>());
    return SkinData(name, id, Shape(skin, where), MaterialOf(skin, id, where),
                    ColorOf(Member(skin, "mainColor", where), where + "mainColor"));
  }
};

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(file.string(), "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

SkinsCatalog SkinsCatalog::Load(const std::filesystem::path& file) {
  const Reader reader{file.string()};
  Json root;
  try {
    root = Json::parse(ReadText(file));
  } catch (const Json::parse_error& error) {
    throw AssetError(file.string(), std::string("not valid JSON: ") + error.what());
  }
  const Json& groups = reader.Member(root, "groups", "");
  if (!groups.is_array() || groups.empty()) reader.Fail("groups", "a non-empty list of skin groups");
  std::vector<std::unique_ptr<SkinsGroupData>> result;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string where = "groups[" + std::to_string(g) + "].";
    const Json& group = groups[g];
    const Json& skins = reader.Member(group, "skins", where);
    if (!skins.is_array() || skins.empty()) reader.Fail(where + "skins", "a non-empty list of skins");
    std::vector<SkinData> list;
    for (std::size_t s = 0; s < skins.size(); ++s)
      list.push_back(reader.Skin(skins[s], where + "skins[" + std::to_string(s) + "]."));
    const int price = static_cast<int>(reader.Number(reader.Member(group, "price", where), where + "price"));
    if (group.value("special", false))
      result.push_back(std::make_unique<SpecialSkinsGroupData>(price, std::move(list)));
    else
      result.push_back(std::make_unique<SkinsGroupData>(price, std::move(list)));
  }
  return SkinsCatalog(std::move(result));
}

}  // namespace Tamber::Zemrold
