#include "game/map/ElementFactory.h"

#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/Scene.h"
#include "game/assets/AssetError.h"
#include "game/look/LookLibrary.h"
#include "game/map/Diamond.h"
#include "game/map/Floor.h"
#include "game/map/Key.h"
#include "game/map/MapElementsCatalog.h"
#include "game/map/Meta.h"
#include "game/map/Spawn.h"
#include "game/map/Wall.h"

namespace Tamber::Zemrold {

namespace {
using MeshPtr = std::shared_ptr<const Engine::Mesh>;

/// How high a kind's model stands above its cell: walls and items rest on the floor.
float ModelLift(ElementKind kind) {
  switch (kind) {
    case ElementKind::Wall:
      return 0.5f;
    case ElementKind::Diamond:
    case ElementKind::Key:
      return 0.5f;
    default:
      return 0.0f;
  }
}

Engine::Shading ShadingOf(ElementKind kind) {
  switch (kind) {
    case ElementKind::Diamond:
      return Engine::Shading::Gem;
    case ElementKind::Key:
      return Engine::Shading::Metal;
    case ElementKind::Meta:
      return Engine::Shading::Glossy;
    default:
      return Engine::Shading::Matte;
  }
}

GameElement& AddElement(Engine::GameObject& object, const ElementTemplate& element, const ElementServices& s) {
  switch (element.Kind) {
    case ElementKind::Wall:
      return object.AddComponent<Wall>();
    case ElementKind::Floor:
      return object.AddComponent<Floor>();
    case ElementKind::Meta:
      return object.AddComponent<Meta>(s.SignalBus, s.Skins);
    case ElementKind::Spawn:
      return object.AddComponent<Spawn>(element.SpawnOrientation);
    case ElementKind::Diamond:
      return object.AddComponent<Diamond>(s.Tweens, s.DiamondTarget, s.SignalBus);
    case ElementKind::Key:
      return object.AddComponent<Key>(s.Tweens, s.KeyTarget);
  }
  return object.AddComponent<Wall>();
}
}  // namespace

ElementFactory::ElementFactory(Engine::Scene& scene, ElementServices services, const MapElementsCatalog& catalog,
                               const std::string& catalogueFile, Engine::Transform* parent)
    : _scene(scene), _services(services), _parent(parent) {
  for (const MapElementGroup& group : catalog.Elements()) {
    const std::string& meshName = group.ElementObject.Mesh;
    if (!LookLibrary::IsTemplateMesh(meshName))
      throw AssetError(catalogueFile,
                       group.Tile + ": mesh \"" + meshName + "\": expected " + LookLibrary::TemplateMeshNames);
    // Each mesh is built once and shared by every element drawn with it.
    if (!_meshes.contains(meshName))
      if (MeshPtr mesh = LookLibrary::BuildMesh(meshName)) _meshes.emplace(meshName, std::move(mesh));
    MaterialFor(group.ElementObject);  // every material exists before the first level
  }
}

std::shared_ptr<Engine::Material> ElementFactory::MaterialFor(const ElementTemplate& element) {
  if (auto found = _materials.find(element.Material); found != _materials.end()) return found->second;
  // One floor material, two tones: every other tile is drawn a shade darker.
  auto material = LookLibrary::MakeMaterial(element.Material, ShadingOf(element.Kind), element.Color, std::nullopt,
                                            element.Kind == ElementKind::Floor);
  _materials.emplace(element.Material, material);
  return material;
}

std::shared_ptr<Engine::Material> ElementFactory::MaterialNamed(std::string_view name) const {
  const auto found = _materials.find(name);
  return found == _materials.end() ? nullptr : found->second;
}

GameElement& ElementFactory::Create(const ElementTemplate& element, std::string_view name) {
  Engine::GameObject& object = _scene.CreateObject(std::string(name), _parent);
  const auto found = _meshes.find(element.Mesh);
  if (found != _meshes.end()) {
    const MeshPtr& mesh = found->second;
    Engine::GameObject& model = _scene.CreateObject("Model", &object.GetTransform());
    model.GetTransform().SetLocalPosition({0, ModelLift(element.Kind), 0});
    auto& renderer = model.AddComponent<Engine::MeshRenderer>(mesh, MaterialFor(element));
    if (element.Kind == ElementKind::Diamond || element.Kind == ElementKind::Key) renderer.SetShadowRadius(0.35f);
  }
  if (element.Collider) {
    const auto shape =
        element.Collider->Shape == "sphere" ? Engine::TriggerVolume::Shape::Sphere : Engine::TriggerVolume::Shape::Box;
    const float lift =
        shape == Engine::TriggerVolume::Shape::Sphere ? ModelLift(element.Kind) : 0.5f * element.Collider->Size.y;
    object.AddComponent<Engine::TriggerVolume>(shape, element.Collider->Size, Engine::Vec3(0, lift, 0));
  }
  return AddElement(object, element, _services);
}

}  // namespace Tamber::Zemrold
