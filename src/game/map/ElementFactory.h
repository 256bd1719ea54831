#pragma once
// Makes the scene object of a map element from its template: the element component of its
// kind on a root object that stands on the cell, its trigger volume, and a child model
// drawn with the template's mesh and shared material. Elements of one material share it,
// so recolouring the wall material recolours every wall.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/map/ElementTemplate.h"

namespace Tamber::Engine {
class Material;
class Mesh;
class Scene;
class SignalBus;
class Transform;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class GameElement;
class MapElementsCatalog;
class SkinsService;

/// What element components are given when they are made.
struct ElementServices {
  Engine::SignalBus& SignalBus;
  SkinsService& Skins;
  Engine::Tweens& Tweens;
  Engine::Transform& DiamondTarget;
  Engine::Transform& KeyTarget;
};

class ElementFactory {
 public:
  /// Checks that every template's mesh is one the game can make; throws `AssetError`
  /// naming `catalogueFile` and the tile otherwise.
  ElementFactory(Engine::Scene& scene, ElementServices services, const MapElementsCatalog& catalog,
                 const std::string& catalogueFile, Engine::Transform* parent = nullptr);

  GameElement& Create(const ElementTemplate& element, std::string_view name);
  /// The shared material of that name (e.g. "wall"), made from the first template using it.
  std::shared_ptr<Engine::Material> MaterialNamed(std::string_view name) const;

 private:
  std::shared_ptr<Engine::Material> MaterialFor(const ElementTemplate& element);

  Engine::Scene& _scene;
  ElementServices _services;
  Engine::Transform* _parent;
  std::map<std::string, std::shared_ptr<Engine::Material>, std::less<>> _materials;
  std::map<std::string, std::shared_ptr<const Engine::Mesh>, std::less<>> _meshes;  ///< by template mesh name
};

}  // namespace Tamber::Zemrold
