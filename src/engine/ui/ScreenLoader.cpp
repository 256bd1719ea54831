/*
 * Turns a screen's JSON text into a tree of scene objects. Loading reads the text, takes its
 * parsed form from a cache shared by the process and walks it recursively, making one object per
 * node with the components its sections ask for. A reader made for each node fetches the values:
 * an absent field gives a fallback, a malformed one throws ScreenFileError. Children are built
 * before their parent's grid and animator, which work on them. Objects made before a throw are not
 * removed here.
 */
#include "engine/ui/ScreenLoader.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/JsonText.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/GroupPicture.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

namespace {

using Json = nlohmann::json;

// Reads one node's values; every failure names the file, the node path and the field.
class NodeReader {
 public:
  NodeReader(const std::string& file, std::string path, const Json& node)
      : _file(file), _path(std::move(path)), _node(node) {}

  // Never returns, so readers can use a value right after checking it, and Choice can end here
  // without a return of its own.
  [[noreturn]] void Fail(const std::string& field, const std::string& expected) const {
    throw ScreenFileError(_file + ": " + _path + ": " + field + ": expected " + expected);
  }

  // Null means the section is absent, which Build takes as the component not being wanted. A
  // section that is present must be an object; even a JSON null fails. The pointer leads into the
  // node's own JSON and lives no longer than that.
  const Json* Section(const char* name) const {
    // The const operator[] of the JSON library is undefined for a missing key, so each reader asks
    // contains first.
    if (!_node.contains(name)) return nullptr;
    const Json& section = _node[name];
    if (!section.is_object()) Fail(name, "an object");
    return &section;
  }

  float Number(const Json& object, const std::string& field, float fallback) const {
    if (!object.contains(field)) return fallback;
    const Json& value = object[field];
    // Checked as a double, before narrowing. The limit of one million either way keeps the result
    // well inside what a float holds and what Build's casts to int can take.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || std::abs(value.get<double>()) > 1e6)
      Fail(field, "a number");
    return value.get<float>();
  }

  bool Flag(const Json& object, const std::string& field, bool fallback) const {
    if (!object.contains(field)) return fallback;
    if (!object[field].is_boolean()) Fail(field, "true or false");
    return object[field].get<bool>();
  }

  std::string Text(const Json& object, const std::string& field, const std::string& fallback) const {
    if (!object.contains(field)) return fallback;
    if (!object[field].is_string()) Fail(field, "a text");
    return object[field].get<std::string>();
  }

  // A single number serves both axes, so 2 gives (2, 2), while [2, 3] gives (2, 3). An array of
  // another length, or with an entry that is not a number, fails.
  Vec2 Pair(const Json& object, const std::string& field, Vec2 fallback) const {
    if (!object.contains(field)) return fallback;
    const Json& value = object[field];
    if (value.is_number()) return Vec2(Number(object, field, 0.0f));  // one number for both
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) Fail(field, "[x, y]");
    // Naming the two entries lets Number apply its range check to each; a value out of range is
    // then reported under "x" or "y".
    const Json pair{{"x", value[0]}, {"y", value[1]}};
    return {Number(pair, "x", 0.0f), Number(pair, "y", 0.0f)};
  }

  /// "#RRGGBB" or "#RRGGBBAA".
  Color ColorOf(const Json& object, const std::string& field, const Color& fallback) const {
    if (!object.contains(field)) return fallback;
    // A value that is not a text becomes an empty one and fails the length check below, which also
    // runs before the first character is read.
    const std::string text = object[field].is_string() ? object[field].get<std::string>() : "";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(field, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha starts at 1, so the six-digit form is opaque.
    float parts[4] = {0, 0, 0, 1};
    // Each pass takes two hex digits as one channel. "#FF8000" gives 15 * 16 + 15 = 255, so red 1;
    // then 128 / 255, so green about 0.5; then blue 0. The length check makes the digits 6 or 8,
    // so n stays below 4.
    for (std::size_t i = 1, n = 0; i < text.size(); i += 2, ++n) {
      int value = 0;
      for (std::size_t k = i; k < i + 2; ++k) {
        const char c = text[k];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) Fail(field, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        value = value * 16 + digit;
      }
      parts[n] = static_cast<float>(value) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
  }

  // Matches the text exactly, case included. The names passed over are gathered on the way, so
  // when none fits the message can list them all: "Left" for a label's align fails with "one of
  // left, center, right".
  template <class E>
  E Choice(const Json& object, const std::string& field, E fallback,
           std::initializer_list<std::pair<const char*, E>> choices) const {
    if (!object.contains(field)) return fallback;
    const std::string text = Text(object, field, "");
    std::string names;
    for (const auto& [name, value] : choices) {
      if (text == name) return value;
      names += (names.empty() ? "" : ", ") + std::string(name);
    }
    Fail(field, "one of " + names);
  }

  const std::string& Path() const { return _path; }

 private:
  // The file name and the node are held by reference, so a reader must not outlive them; Build
  // keeps it as a local while both are alive.
  const std::string& _file;
  std::string _path;
  const Json& _node;
};

// A node fills its parent unless its rect says otherwise.
void ReadRect(const NodeReader& r, const Json& rect, RectTransform& t) {
  // Every value is written, so these fallbacks replace RectTransform's own start of centred
  // anchors and a size of 100. With the anchors at the parent's corners, size is a difference:
  // [-20, -20] makes the node 20 units smaller than its parent each way.
  t.SetAnchors(r.Pair(rect, "anchorMin", Vec2(0.0f)), r.Pair(rect, "anchorMax", Vec2(1.0f)));
  t.SetPivot(r.Pair(rect, "pivot", Vec2(0.5f)));
  t.SetAnchoredPosition(r.Pair(rect, "position", Vec2(0.0f)));
  t.SetSizeDelta(r.Pair(rect, "size", Vec2(0.0f)));
  t.SetLocalScale(r.Pair(rect, "scale", Vec2(1.0f)));
}

void ReadImage(const NodeReader& r, const Json& image, GameObject& object, const ScreenLoader::Sprites& sprites) {
  Image& i = object.AddComponent<Image>();
  i.SetColor(r.ColorOf(image, "color", Color::White()));
  i.SetShape(r.Choice<ImageShape>(image, "shape", ImageShape::Rect,
                                  {{"rect", ImageShape::Rect},
                                   {"rounded", ImageShape::RoundedRect},
                                   {"circle", ImageShape::Circle},
                                   {"sprite", ImageShape::Sprite},
                                   {"cross", ImageShape::Cross},
                                   {"arrow", ImageShape::Arrow},
                                   {"restart", ImageShape::Restart}}));
  i.SetCornerRadius(r.Number(image, "cornerRadius", 0.0f));
  // The fallback is the new image's own stroke, so leaving the field out keeps the component's
  // default.
  i.SetStroke(r.Number(image, "stroke", i.Stroke()));
  i.SetDirection(r.Choice<ArrowDirection>(image, "direction", ArrowDirection::Right,
                                          {{"right", ArrowDirection::Right},
                                           {"up", ArrowDirection::Up},
                                           {"left", ArrowDirection::Left},
                                           {"down", ArrowDirection::Down}}));
  // The sprite name is read for this shape alone. No picture service, an empty name and a name the
  // service does not know all end in the same failure, so a sprite image is not built without its
  // texture.
  if (i.Shape() == ImageShape::Sprite) {
    const std::string name = r.Text(image, "sprite", "");
    std::shared_ptr<const Texture> texture = sprites && !name.empty() ? sprites(name) : nullptr;
    if (!texture) r.Fail("sprite", "the name of a picture the game draws (\"" + name + "\" is none)");
    i.SetSprite(std::move(texture));
  }
}

void ReadLabel(const NodeReader& r, const Json& label, GameObject& object) {
  Label& l = object.AddComponent<Label>();
  l.SetColor(r.ColorOf(label, "color", Color::White()));
  TextStyle style;
  style.FontSize = r.Number(label, "size", style.FontSize);
  if (style.FontSize <= 0.0f) r.Fail("size", "a size above 0");
  style.Horizontal = r.Choice<HorizontalAlignment>(label, "align", HorizontalAlignment::Left,
                                                   {{"left", HorizontalAlignment::Left},
                                                    {"center", HorizontalAlignment::Center},
                                                    {"right", HorizontalAlignment::Right}});
  style.Vertical = r.Choice<VerticalAlignment>(
      label, "valign", VerticalAlignment::Top,
      {{"top", VerticalAlignment::Top}, {"middle", VerticalAlignment::Middle}, {"bottom", VerticalAlignment::Bottom}});
  // Wrapping is on unless the file turns it off, whatever TextStyle starts with.
  style.Wrap = r.Flag(label, "wrap", true);
  l.SetStyle(style);
  l.SetText(r.Text(label, "text", ""));
}

// An animator's states name their parts by path below its node; built once the children are.
void ReadAnimator(const NodeReader& r, const Json& animator, GameObject& object, Tweens* tweens) {
  // Tweens are needed only by screens that have an animator, so the others can be loaded without
  // them.
  if (!tweens) r.Fail("animator", "a screen built with the game's tweens");
  Animator& a = object.AddComponent<Animator>(*tweens);
  const Json* states = animator.contains("states") ? &animator["states"] : nullptr;
  if (!states || !states->is_object()) r.Fail("animator.states", "an object of named states");
  for (const auto& [name, tracks] : states->items()) {
    const std::string where = "animator.states." + name;
    if (!tracks.is_array()) r.Fail(where, "a list of tweens");
    std::vector<Animator::Track> list;
    for (const Json& entry : tracks) {
      if (!entry.is_object()) r.Fail(where, "tweens as objects");
      Animator::Track track;
      const std::string target = r.Text(entry, "target", "");
      // An empty or absent target means the animator's own node. Other paths are resolved now,
      // against the children already built, so a misspelt one fails at loading and not when the
      // state plays.
      track.Target = target.empty() ? &object : ScreenLoader::Find(object, target);
      if (!track.Target) r.Fail(where + ".target", "a node below the animator (\"" + target + "\" is none)");
      // Scale, position and alpha are assigned only when the entry has them; otherwise they stay
      // as Track starts them. The fallbacks passed in these three calls are therefore never used.
      if (entry.contains("scale")) track.Scale = r.Pair(entry, "scale", Vec2(1.0f));
      if (entry.contains("position")) track.Position = r.Pair(entry, "position", Vec2(0.0f));
      if (entry.contains("alpha")) track.Alpha = r.Number(entry, "alpha", 1.0f);
      track.Seconds = r.Number(entry, "seconds", track.Seconds);
      track.Delay = r.Number(entry, "delay", 0.0f);
      track.Yoyo = r.Flag(entry, "yoyo", false);
      track.Ease = r.Choice<Ease>(entry, "ease", Ease::OutQuad,
                                  {{"linear", Ease::Linear},
                                   {"outQuad", Ease::OutQuad},
                                   {"inSine", Ease::InSine},
                                   {"outSine", Ease::OutSine},
                                   {"outBack", Ease::OutBack}});
      list.push_back(track);
    }
    a.AddState(name, std::move(list));
  }
}

// Builds a node with everything beneath it and returns its object. The order matters: the image
// comes before the label, which is refused beside one, and the children come before the grid and
// the animator.
GameObject& Build(Scene& scene, const std::string& file, const Json& node, const std::string& parentPath,
                  Transform* parent, const ScreenLoader::Services& services) {
  const ScreenLoader::Sprites& sprites = services.Pictures;
  // The name is taken before the node is known to be an object, so that the failures below can say
  // where they happened. Under "Shop", a node "Close" gets the path "Shop/Close".
  const std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                               : std::string();
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (!node.is_object())
    throw ScreenFileError(file + ": " + (path.empty() ? "(a node)" : path) + ": expected an object");
  // A slash separates the names in the paths Find takes, so a node with one in its name could not
  // be reached.
  if (name.empty() || name.find('/') != std::string::npos)
    throw ScreenFileError(file + ": " + (parentPath.empty() ? "(top)" : parentPath + "/?") +
                          ": name: expected a name without \"/\"");
  const NodeReader r(file, path, node);
  GameObject& object = scene.CreateObject(name, parent);
  if (const Json* canvas = r.Section("canvas")) {
    Canvas& c = object.AddComponent<Canvas>();
    // Fallbacks come from the canvas just added, so omitted fields keep its defaults.
    c.SetReferenceResolution(r.Pair(*canvas, "reference", c.ReferenceResolution()));
    c.SetMatchWidthOrHeight(r.Number(*canvas, "match", c.MatchWidthOrHeight()));
    c.SetFitsInside(r.Flag(*canvas, "fit", c.FitsInside()));
    c.SetSortOrder(static_cast<int>(r.Number(*canvas, "sortOrder", 0.0f)));
  }
  // An absent rect is read as an empty one, so the node still gets the fallbacks that make it fill
  // its parent.
  static const Json NoRect = Json::object();
  const Json* section = r.Section("rect");
  ReadRect(r, section ? *section : NoRect, RectTransform::Of(object));
  // Replaces the placement as a whole: a field left out here falls back to filling the parent, not
  // to the value in rect. Scale is not part of it and stays the same both ways round.
  if (const Json* turned = r.Section("landscapeRect"))
    RectTransform::Of(object).SetLandscape(
        {r.Pair(*turned, "anchorMin", Vec2(0.0f)), r.Pair(*turned, "anchorMax", Vec2(1.0f)),
         r.Pair(*turned, "pivot", Vec2(0.5f)), r.Pair(*turned, "position", Vec2(0.0f)),
         r.Pair(*turned, "size", Vec2(0.0f))});
  if (const Json* fade = r.Section("fade")) {
    FadeGroup& f = object.AddComponent<FadeGroup>();
    f.SetAlpha(r.Number(*fade, "alpha", 1.0f));
    f.SetBlocksPointer(r.Flag(*fade, "blocksPointer", true));
    f.SetInteractable(r.Flag(*fade, "interactable", true));
    if (r.Flag(*fade, "picture", false)) object.AddComponent<GroupPicture>();
  }
  if (const Json* image = r.Section("image")) ReadImage(r, *image, object, sprites);
  if (const Json* label = r.Section("label")) {
    if (object.GetComponent<Image>()) r.Fail("label", "no label beside an image (give it a child node)");
    ReadLabel(r, *label, object);
  }
  if (r.Flag(node, "hitArea", false) && !object.GetComponent<HitArea>()) object.AddComponent<HitArea>();
  if (const Json* button = r.Section("button")) {
    Button& b = object.AddComponent<Button>();
    ButtonTints tints;
    tints.Pressed = r.ColorOf(*button, "pressedTint", tints.Pressed);
    tints.Disabled = r.ColorOf(*button, "disabledTint", tints.Disabled);
    b.SetTints(tints);
  }
  if (node.contains("children")) {
    const Json& children = node["children"];
    if (!children.is_array()) r.Fail("children", "a list of nodes");
    for (const Json& child : children) Build(scene, file, child, path, &object.GetTransform(), services);
  }
  if (const Json* grid = r.Section("grid")) {
    GridLayout& g = object.AddComponent<GridLayout>();
    g.Columns = static_cast<int>(r.Number(*grid, "columns", 1.0f));
    // Checked after the cast, which drops the fraction: 2.9 becomes 2 columns, and 0.5 becomes 0
    // and fails.
    if (g.Columns < 1) r.Fail("grid.columns", "1 or more");
    g.Cell = r.Pair(*grid, "cell", g.Cell);
    g.Spacing = r.Pair(*grid, "spacing", g.Spacing);
    g.Arrange();
  }
  if (const Json* animator = r.Section("animator")) ReadAnimator(r, *animator, object, services.Tweening);
  object.SetActive(r.Flag(node, "active", true));
  return object;
}

// A screen's file read as JSON once per process: the same text builds every shop tile and
// chest, and every game a test program starts. Keyed by the text itself, so that assets
// changed or laid over others are read anew. The game's screens are a few dozen files,
// under half a megabyte parsed; past that many texts the cache starts afresh.
std::shared_ptr<const Json> Parsed(const std::string& file, const std::string& text) {
  constexpr std::size_t MostTexts = 64;
  static std::mutex guard;
  static std::unordered_map<std::string, std::shared_ptr<const Json>> read;
  {
    // Held for the lookup only, so a long parse does not keep other threads waiting.
    const std::lock_guard lock(guard);
    if (const auto found = read.find(text); found != read.end()) return found->second;
  }
  auto root = std::make_shared<Json>();
  std::string whyNot;
  // A text that fails to parse is not stored; it is parsed again, and fails again, the next time.
  if (!JsonText::Parse(text, *root, whyNot)) throw ScreenFileError(file + ": not a screen: " + whyNot);
  const std::lock_guard lock(guard);
  // Clearing drops only the cache's own hold: a document another caller is still building from
  // lives on through its shared pointer. With 64 texts stored, the next new one empties the map
  // and is then its only entry.
  if (read.size() >= MostTexts) read.clear();
  // Two threads may have parsed the same text at once; emplace keeps the first document and both
  // get that one.
  return read.emplace(text, std::move(root)).first->second;
}

}  // namespace

GameObject& ScreenLoader::Load(Scene& scene, const AssetSource& assets, const std::string& path, Transform* parent,
                               const Services& services) {
  const std::string file = assets.Locate(path);
  const std::optional<std::string> text = assets.Read(path);
  if (!text) throw ScreenFileError(file + ": cannot be read");
  // The shared pointer returned by Parsed lasts until this whole expression ends, which keeps the
  // JSON alive through the recursion even if the cache is cleared meanwhile.
  return Build(scene, file, *Parsed(file, *text), "", parent, services);
}

GameObject& ScreenLoader::Load(Scene& scene, const AssetSource& assets, const std::string& path, Transform* parent) {
  // With no pictures and no tweens, a file that has a sprite image or an animator fails to load
  // this way.
  return Load(scene, assets, path, parent, Services{});
}

// Goes down one level per name, looking at direct children only. "Bar/Restart" first seeks "Bar"
// and leaves "Restart", then seeks that and leaves nothing. An empty path gives the root itself.
GameObject* ScreenLoader::Find(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    GameObject* next = nullptr;
    // Among siblings of the same name, the first in child order is taken.
    for (Transform* child : at->GetTransform().Children())
      if (child->Owner().Name() == name) {
        next = &child->Owner();
        break;
      }
    // A name not found leaves null here, which ends the loop even with path left over.
    at = next;
  }
  return at;
}

}  // namespace Tamber::Engine
