/*
 * Builds the element catalogue from JSON, one group per entry, and stops with an `AssetError` at
 * the first entry that does not fit. `Load` wraps `LoadCatalog`, which passes each entry to
 * `ReadGroup` and its field readers. The file name and a description of the entry travel down
 * through them, so that a message can say where the trouble is. Once all entries are read, the
 * catalogue is searched for the names the pools depend on.
 */
#include "game/map/MapElementsCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/assets/AssetError.h"
#include "game/assets/AssetJson.h"

namespace Tamber::Zemrold {

namespace {

using Json = nlohmann::json;

// Gives for example: element 3 ("Wall"), counting from 0. It runs before the entry is known to be
// an object, so it tests each step itself and falls back to the bare index.
std::string Describe(std::size_t index, const Json& entry) {
  std::string where = "element " + std::to_string(index);
  if (entry.is_object() && entry.contains("tile") && entry["tile"].is_string())
    where += " (\"" + entry["tile"].get<std::string>() + "\")";
  return where;
}

std::string RequiredString(const std::string& file, const std::string& where, const Json& entry, const char* key) {
  // The order matters: reading a missing key from a const JSON value is undefined, and `get`
  // throws on a value that is not a string.
  if (!entry.contains(key) || !entry[key].is_string() || entry[key].get<std::string>().empty())
    throw AssetError(file, where + ": field \"" + key + "\" must be a non-empty string");
  return entry[key].get<std::string>();
}

// A missing color means white, but one that is present must be complete: [1, 0.5, 0, 1] passes,
// while [255, 128, 0, 255] and a list of three are refused.
Engine::Color ReadColor(const std::string& file, const std::string& where, const Json& entry) {
  if (!entry.contains("color")) return Engine::Color::White();
  const Json& c = entry["color"];
  const auto isChannel = [](const Json& v) {
    // The type test comes first because `get<double>` throws on text.
    return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
  };
  if (!c.is_array() || c.size() != 4 || !std::all_of(c.begin(), c.end(), isChannel))
    throw AssetError(file, where + ": field \"color\" must be four numbers [r, g, b, a] from 0 to 1");
  return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

std::optional<ElementCollider> ReadCollider(const std::string& file, const std::string& where, const Json& entry) {
  // No field and an explicit null both mean the element has no collider.
  if (!entry.contains("collider") || entry["collider"].is_null()) return std::nullopt;
  const Json& c = entry["collider"];
  const std::string expected = where +
                               ": field \"collider\" must be null or {\"shape\": \"box\"|\"sphere\", "
                               "\"size\": [x, y, z], \"trigger\": bool}";
  if (!c.is_object() || !c.contains("shape") || !c["shape"].is_string()) throw AssetError(file, expected);
  ElementCollider collider;
  collider.Shape = c["shape"].get<std::string>();
  if (collider.Shape != "box" && collider.Shape != "sphere") throw AssetError(file, expected);
  // Without a size the collider keeps its default one. When given, it needs three numbers for a
  // sphere as well as for a box.
  if (c.contains("size")) {
    const Json& s = c["size"];
    if (!s.is_array() || s.size() != 3) throw AssetError(file, expected);
    const AssetJson reader(file);
    collider.Size = {reader.Number(s[0], where + ": collider.size[0]"),
                     reader.Number(s[1], where + ": collider.size[1]"),
                     reader.Number(s[2], where + ": collider.size[2]")};
  }
  // A missing trigger counts as false. One that is not a boolean makes `value` throw a JSON
  // exception, which `Load` turns into an `AssetError`.
  collider.IsTrigger = c.value("trigger", false);
  return collider;
}

MapElementGroup ReadGroup(const std::string& file, std::size_t index, const Json& entry) {
  // Taken before the object check so that even an entry of the wrong type is reported by its
  // index.
  const std::string where = Describe(index, entry);
  if (!entry.is_object()) throw AssetError(file, where + ": expected an object");
  MapElementGroup group;
  group.Tile = RequiredString(file, where, entry, "tile");
  const std::string kind = RequiredString(file, where, entry, "kind");
  auto parsed = ElementKindFromName(kind);
  if (!parsed)
    throw AssetError(file,
                     where + ": unknown kind \"" + kind + "\"; expected Wall, Floor, Meta, Spawn, Diamond or Key");
  ElementTemplate& t = group.ElementObject;
  t.Kind = *parsed;
  t.Mesh = RequiredString(file, where, entry, "mesh");
  t.Material = RequiredString(file, where, entry, "material");
  t.Color = ReadColor(file, where, entry);
  t.Collider = ReadCollider(file, where, entry);
  // Other kinds are complete here, and an orientation field on them is not read. A spawn must name
  // one, as the layout takes the donut's starting stance from it.
  if (t.Kind != ElementKind::Spawn) return group;
  const std::string orientation = RequiredString(file, where, entry, "orientation");
  auto o = OrientationFromName(orientation);
  if (!o)
    throw AssetError(file, where + ": unknown orientation \"" + orientation +
                               "\"; expected Laying, StandingHorizontal or StandingVertical");
  t.SpawnOrientation = *o;
  return group;
}

MapElementsCatalog LoadCatalog(const Engine::AssetSource& assets, const std::string& path) {
  const std::string file = assets.Locate(path);
  const Json root = AssetJson::Read(assets, path, "an element catalogue");
  if (!root.is_object() || !root.contains("elements") || !root["elements"].is_array())
    throw AssetError(file, "expected an object with an \"elements\" array");
  std::vector<MapElementGroup> groups;
  for (std::size_t i = 0; i < root["elements"].size(); ++i) groups.push_back(ReadGroup(file, i, root["elements"][i]));
  MapElementsCatalog catalog(std::move(groups));
  // Checked here so that a missing pooled element fails the load instead of surfacing later, when
  // a level is built.
  for (std::string_view name : MapElementsCatalog::PooledNames)
    if (!catalog.GetElementByName(name))
      throw AssetError(file, "no element named \"" + std::string(name) +
                                 "\"; the catalogue must hold Wall, Floor, Diamond and Key, the pooled elements");
  return catalog;
}

}  // namespace

MapElementsCatalog MapElementsCatalog::Load(const Engine::AssetSource& assets, const std::string& path) {
  // Catches what the field checks leave to the JSON library and gives it the file's name.
  try {
    return LoadCatalog(assets, path);
  } catch (const nlohmann::json::exception& e) {
    throw AssetError(assets.Locate(path), std::string("a field has the wrong type (") + e.what() + ")");
  }
}

// Compares names exactly, case included, and the first match wins if a tile is listed twice. The
// pointer leads into the catalogue itself, so it must not outlive it; null means the name is
// unknown.
const ElementTemplate* MapElementsCatalog::GetElementByName(std::string_view tileName) const {
  for (const auto& group : _elements)
    if (group.Tile == tileName) return &group.ElementObject;
  return nullptr;
}

}  // namespace Tamber::Zemrold
