/*
 * Builds the skin catalogue from JSON and looks skins up by id across its groups. Load walks
 * groups and their skins in file order, and the helpers turn each skin's object into a shape, a
 * material and a SkinData. A path such as "groups[0].skins[2]." is passed down with them, so that
 * an error can name the exact field. Nothing is returned until the whole file has been read.
 */
#include "game/progression/SkinsCatalog.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/assets/AssetJson.h"

namespace Tamber::Zemrold {

using Json = nlohmann::json;

// Duplicate ids are not refused on load, so the order of the groups decides which skin is found.
// The method is const, yet the skin it returns can be changed, because the groups are held by
// pointer; SkinsService uses this to set the unlocked flag.
SkinData* SkinsCatalog::GetSkinAndGroup(std::string_view skinId, SkinsGroupData** groupData) const {
  for (const auto& group : _groups) {
    if (SkinData* skin = group->TryGetSkinById(skinId)) {
      if (groupData) *groupData = group.get();
      return skin;
    }
  }
  Engine::Log::Error("Skin with id " + std::string(skinId) + " not found in any group!");
  // Cleared on a miss too, so the caller is not left with a group from before.
  if (groupData) *groupData = nullptr;
  return nullptr;
}

namespace {

// Starts from the default TorusShape and replaces only the members given. The check at the end is
// on the combined result, so a thickness given alone must still be below the default radius.
Engine::TorusShape Shape(const AssetJson& reader, const Json& skin, const std::string& where) {
  Engine::TorusShape shape;
  if (!skin.contains("ring")) return shape;
  const Json& ring = skin.at("ring");
  if (ring.contains("thickness")) shape.MinorRadius = reader.Number(ring.at("thickness"), where + "ring.thickness");
  if (ring.contains("radius")) shape.MajorRadius = reader.Number(ring.at("radius"), where + "ring.radius");
  // The cast drops the fraction before the check: 3.7 facets become 3 and pass, 2.9 become 2 and
  // are refused.
  if (ring.contains("facets"))
    shape.MinorSegments = static_cast<int>(reader.Number(ring.at("facets"), where + "ring.facets"));
  // The radius must exceed the thickness, or the ring would have no hole; fewer than 3 facets
  // cannot enclose a cross-section.
  if (shape.MinorSegments < 3 || shape.MinorRadius <= 0 || shape.MajorRadius <= shape.MinorRadius)
    reader.Fail(where + "ring", "a radius above the thickness and at least 3 facets");
  return shape;
}

// An optional member of an object, of the type its fallback has; anything else names the field.
std::string TextOr(const AssetJson& reader, const Json& object, const char* member, const std::string& fallback,
                   const std::string& field) {
  // Tested first because contains() is false for anything but an object, and the fallback would
  // then hide the mistake.
  if (!object.is_object()) reader.Fail(field, "a member of an object");
  if (!object.contains(member)) return fallback;
  if (!object[member].is_string()) reader.Fail(field, "a text");
  return object[member].get<std::string>();
}

// The same rules as TextOr for a flag: a missing member gives the fallback, while 0, 1 or "true"
// in quotes is refused.
bool FlagOr(const AssetJson& reader, const Json& object, const char* member, bool fallback, const std::string& field) {
  if (!object.is_object()) reader.Fail(field, "a member of an object");
  if (!object.contains(member)) return fallback;
  if (!object[member].is_boolean()) reader.Fail(field, "true or false");
  return object[member].get<bool>();
}

// The match is exact, so "Metal" with a capital is refused. There is no return after Fail, which
// therefore must not come back.
Engine::Shading ShadingOf(const AssetJson& reader, const std::string& kind, const std::string& field) {
  if (kind == "metal") return Engine::Shading::Metal;
  if (kind == "matte") return Engine::Shading::Matte;
  if (kind == "glossy") return Engine::Shading::Glossy;
  reader.Fail(field, "matte, glossy or metal");
}

// The dough and icing colours are required; shading falls back to glossy and sprinkles to off. The
// material is named after the skin, so the id "pink" gives "skin:pink".
std::shared_ptr<Engine::Material> MaterialOf(const AssetJson& reader, const Json& skin, const std::string& id,
                                             const std::string& where) {
  const Json& surface = reader.Member(skin, where + "material");
  auto material = std::make_shared<Engine::Material>(
      "skin:" + id, ShadingOf(reader, TextOr(reader, surface, "shading", "glossy", where + "material.shading"),
                              where + "material.shading"));
  material->SetColor(Engine::MaterialProperty::BaseColor,
                     reader.ColorOf(reader.Member(surface, where + "material.dough"), where + "material.dough"));
  material->SetColor(Engine::MaterialProperty::AccentColor,
                     reader.ColorOf(reader.Member(surface, where + "material.icing"), where + "material.icing"));
  Engine::Sprinkles sprinkles;
  sprinkles.Enabled = FlagOr(reader, surface, "sprinkles", false, where + "material.sprinkles");
  material->SetSprinkles(sprinkles);
  return material;
}

// The id is required and cannot be empty, since saves and look-ups go by it; a missing name falls
// back to the id.
SkinData Skin(const AssetJson& reader, const Json& skin, const std::string& where) {
  const Json& id = reader.Member(skin, where + "id");
  if (!id.is_string() || id.get<std::string>().empty()) reader.Fail(where + "id", "a non-empty string");
  const std::string name = TextOr(reader, skin, "name", id.get<std::string>(), where + "name");
  return SkinData(name, id, Shape(reader, skin, where), MaterialOf(reader, skin, id, where),
                  reader.ColorOf(reader.Member(skin, where + "mainColor"), where + "mainColor"));
}

}  // namespace

SkinsCatalog SkinsCatalog::Load(const Engine::AssetSource& assets, const std::string& path) {
  const AssetJson reader(assets.Locate(path));
  const Json root = AssetJson::Read(assets, path, "a skin catalogue");
  const Json& groups = reader.Member(root, "groups");
  if (!groups.is_array() || groups.empty()) reader.Fail("groups", "a non-empty list of skin groups");
  std::vector<std::unique_ptr<SkinsGroupData>> result;
  // Skins of one shape share their ring: built, uploaded and kept once.
  std::vector<SkinData> firstOfShape;
  // Compares a skin with the first one of each shape so far. For shapes A, B, A the third skin
  // takes the first one's ring and the list holds two entries. The entries are copies, but copying
  // a SkinData copies the pointer to its ring, so the sharing outlasts this list.
  const auto shareRing = [&firstOfShape](SkinData& skin) {
    const auto same = std::find_if(firstOfShape.begin(), firstOfShape.end(),
                                   [&skin](const SkinData& first) { return first.Shape() == skin.Shape(); });
    if (same != firstOfShape.end())
      skin.ShareRingWith(*same);
    else
      firstOfShape.push_back(skin);
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string where = "groups[" + std::to_string(g) + "].";
    const Json& group = groups[g];
    const Json& skins = reader.Member(group, where + "skins");
    if (!skins.is_array() || skins.empty()) reader.Fail(where + "skins", "a non-empty list of skins");
    std::vector<SkinData> list;
    for (std::size_t s = 0; s < skins.size(); ++s) {
      list.push_back(Skin(reader, skins[s], where + "skins[" + std::to_string(s) + "]."));
      // Done on the skin already in the list; when the list grows, the skins keep their ring
      // pointers.
      shareRing(list.back());
    }
    // Required for a special group as well, because BuySkin charges it when such a skin is won.
    const int price = static_cast<int>(reader.Number(reader.Member(group, where + "price"), where + "price"));
    if (FlagOr(reader, group, "special", false, where + "special"))
      result.push_back(std::make_unique<SpecialSkinsGroupData>(price, std::move(list)));
    else
      result.push_back(std::make_unique<SkinsGroupData>(price, std::move(list)));
  }
  // The groups still have index 0 here; SkinsService::Initialize numbers them.
  return SkinsCatalog(std::move(result));
}

}  // namespace Tamber::Zemrold
