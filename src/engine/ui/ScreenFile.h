#pragma once
// One screen file loaded under a parent, checked against its screen's table, and the typed
// parts the screen's code takes from it. A node or widget the table names and the file
// lacks stops start-up with a message naming the file, the node path and the widget.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/ScreenNodes.h"

namespace Tamber::Engine {

template <class T>
constexpr ScreenNode ScreenNode::Of(ScreenPart<T> part) {
  if constexpr (std::is_same_v<T, GameObject>)
    return {part.Path, TypeName<T>(), nullptr};
  else
    return {part.Path, TypeName<T>(), [](const GameObject& node) { return node.GetComponent<T>() != nullptr; }};
}

class ScreenFile {
 public:
  /// Called with each table a file is checked against (the game's list of its screens).
  using Checked = std::function<void(const ScreenTable&)>;

  /// Loads the table's file under `parent` (none: a screen standing alone, on its own
  /// canvas) and checks it.
  ScreenFile(Scene& scene, const AssetSource& assets, const ScreenTable& table, Transform* parent,
             const ScreenLoader::Services& services = {}, const Checked& checked = {})
      : _file(assets.Locate(std::string(table.File))),
        _root(ScreenLoader::Load(scene, assets, std::string(table.File), parent, services)) {
    Check(table);
    if (checked) checked(table);
  }
  /// A screen already built from `file` (its name for messages), checked against `table`.
  ScreenFile(std::string file, GameObject& root, const ScreenTable& table) : _file(std::move(file)), _root(root) {
    Check(table);
  }

  GameObject& Root() const { return _root; }
  /// The file's name for messages.
  const std::string& File() const { return _file; }
  /// The part's widget (the node itself for a `GameObject` part).
  template <class T>
  T& Get(ScreenPart<T> part) const {
    GameObject& node = NodeAt(part.Path);
    if constexpr (std::is_same_v<T, GameObject>) {
      return node;
    } else {
      T* widget = node.GetComponent<T>();
      if (!widget) Missing(part.Path, TypeName<T>());
      return *widget;
    }
  }

 private:
  void Check(const ScreenTable& table) const {
    for (const ScreenNode& node : table.Nodes)
      if (node.Carries && !node.Carries(NodeAt(node.Path))) Missing(node.Path, node.Widget);
  }
  GameObject& NodeAt(std::string_view path) const {
    GameObject* node = path.empty() ? &_root : ScreenLoader::Find(_root, path);
    if (!node) Missing(path, "node");
    return *node;
  }
  [[noreturn]] void Missing(std::string_view path, std::string_view what) const {
    std::string where = _root.Name();
    if (!path.empty()) where += "/" + std::string(path);
    throw ScreenFileError(_file + ": " + where + ": expected a " + std::string(what) + " there");
  }

  std::string _file;
  GameObject& _root;
};

}  // namespace Tamber::Engine
