#pragma once
// A scene object: a name, an active flag, a transform and components. Made and destroyed
// only through its Scene, which owns it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Tamber::Engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint32_t index, std::uint32_t generation);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Scene& GetScene() const { return *_scene; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  bool ActiveSelf() const { return _activeSelf; }
  /// Active itself and every parent active; false once destroyed.
  bool ActiveInHierarchy() const;
  /// Deactivating stops the routines of every component that goes inactive.
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }

  std::uint32_t Index() const { return _index; }
  std::uint32_t Generation() const { return _generation; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
  }

  /// Depth first, this object first; inactive objects are searched only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : _transform.Children())
      if (T* found = child->Owner().template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void ParentChanged();
  void StopRoutinesBelow();

  Scene* _scene;
  std::string _name;
  std::uint32_t _index;
  std::uint32_t _generation;
  bool _activeSelf = true;
  bool _destroyed = false;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Tamber::Engine
