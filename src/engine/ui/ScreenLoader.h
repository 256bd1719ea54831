#pragma once
// Builds a screen from its file under assets/ui/: a tree of named nodes, each with its
// rectangle and the components it carries (canvas, fade group, image, label, button, hit
// area) and their values. A designer changes a layout or a caption without recompiling;
// the game's screen components then find their parts by node name (`ScreenLoader::Find`).
// The format is written down in assets/ui/README.md.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tamber::Engine {

class AssetSource;
class GameObject;
class Scene;
class Texture;
class Transform;
class Tweens;

/// A screen file that cannot be built: the message names the file and the node path.
class ScreenFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScreenLoader {
 public:
  /// The pictures sprites may name ("diamond"), null for a name it does not know.
  using Sprites = std::function<std::shared_ptr<const Texture>(std::string_view name)>;

  /// Builds the screen of `path` under `parent` (none: at the scene's top, where a screen
  /// starts with a canvas) and returns its root node.
  /// What nodes may need from the game: its pictures, and the tweens animators play on.
  struct Services {
    Sprites Pictures{};
    Tweens* Tweening = nullptr;
  };

  static GameObject& Load(Scene& scene, const AssetSource& assets, const std::string& path, Transform* parent,
                          const Services& services);
  static GameObject& Load(Scene& scene, const AssetSource& assets, const std::string& path,
                          Transform* parent = nullptr);

  /// The node at `path` below `root` ("Bar/Restart"); null when there is none.
  static GameObject* Find(GameObject& root, std::string_view path);
};

}  // namespace Tamber::Engine
