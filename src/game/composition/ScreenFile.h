#pragma once
// One screen file and the parts a screen component needs from it: a node or a part missing
// from the file stops start-up with a message naming the file, the node path and the part.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetSource.h"
#include "engine/ui/ScreenLoader.h"

namespace Tamber::Zemrold {

class ScreenFile {
 public:
  /// Loads `path` under `parent` (none: a screen standing alone, on its own canvas).
  ScreenFile(Engine::Scene& scene, const Engine::AssetSource& assets, const std::string& path,
             Engine::Transform* parent, const Engine::ScreenLoader::Services& services = {})
      : _file(assets.Locate(path)), _root(Engine::ScreenLoader::Load(scene, assets, path, parent, services)) {}
  /// A screen already built from `file` (its name for messages).
  ScreenFile(std::string file, Engine::GameObject& root) : _file(std::move(file)), _root(root) {}

  Engine::GameObject& Root() const { return _root; }
  Engine::GameObject& Node(const std::string& path) const {
    Engine::GameObject* node = Engine::ScreenLoader::Find(_root, path);
    if (!node) Missing(path, "node");
    return *node;
  }
  template <class T>
  T& Part(const std::string& path, const char* what) const {
    T* part = Node(path).GetComponent<T>();
    if (!part) Missing(path, what);
    return *part;
  }
  /// The component on the root itself.
  template <class T>
  T& RootPart(const char* what) const {
    T* part = _root.GetComponent<T>();
    if (!part) throw Engine::ScreenFileError(_file + ": " + _root.Name() + ": expected a " + what + " there");
    return *part;
  }

 private:
  [[noreturn]] void Missing(const std::string& path, const std::string& what) const {
    throw Engine::ScreenFileError(_file + ": " + _root.Name() + "/" + path + ": expected a " + what + " there");
  }

  std::string _file;
  Engine::GameObject& _root;
};

}  // namespace Tamber::Zemrold
