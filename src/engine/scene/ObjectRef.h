#pragma once
// A handle to a scene object or one of its components that reads as empty once the object
// is destroyed: it carries the object's slot and generation, checked on every access.
// The scene must outlive the handle.
#include <cstdint>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(T& target) : _target(&target) {  // NOLINT: a reference converts freely
    const GameObject& object = ObjectOf(target);
    _scene = &object.GetScene();
    _index = object.Index();
    _generation = object.Generation();
  }
  ObjectRef(T* target) : ObjectRef() {  // NOLINT
    if (target) *this = ObjectRef(*target);
  }

  T* Get() const { return _scene && _scene->IsAlive(_index, _generation) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = ObjectRef(); }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }

 private:
  static const GameObject& ObjectOf(const T& target) {
    if constexpr (std::is_base_of_v<GameObject, T>)
      return target;
    else
      return target.Owner();
  }

  T* _target = nullptr;
  Scene* _scene = nullptr;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace Tamber::Engine
