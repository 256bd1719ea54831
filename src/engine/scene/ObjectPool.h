#pragma once
// A pool of components on reusable scene objects. Spawn hands out a free member, making a
// new one from the factory when none is free; Despawn takes it back. The pool grows on
// demand and never shrinks. Subclasses say what creating, spawning and despawning do to a
// member (typically: deactivate, activate, deactivate).
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ObjectRef.h"

namespace Tamber::Engine {

template <class T>
class ObjectPool {
 public:
  using Factory = std::function<T&()>;

  explicit ObjectPool(Factory factory) : _factory(std::move(factory)) {}
  virtual ~ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T& Spawn() {
    T* member = TakeFree();
    if (!member) {
      member = &_factory();
      ++_total;
      OnCreated(*member);
    }
    _isFree[member] = false;
    OnSpawned(*member);
    return *member;
  }

  void Despawn(T& member) {
    const auto found = _isFree.find(&member);
    if (found == _isFree.end() || found->second) {
      Log::Error(found == _isFree.end() ? "Despawned an object that belongs to no pool"
                                        : "Despawned an object that is already back in its pool");
      return;
    }
    found->second = true;
    OnDespawned(member);
    _free.push_back({&member, member});
  }

  std::size_t NumTotal() const { return _total; }
  std::size_t NumInactive() const { return _free.size(); }
  std::size_t NumActive() const { return NumTotal() - NumInactive(); }

 protected:
  virtual void OnCreated(T&) {}
  virtual void OnSpawned(T&) {}
  virtual void OnDespawned(T&) {}

 private:
  T* TakeFree() {
    while (!_free.empty()) {
      const FreeMember free = _free.back();
      _free.pop_back();
      if (free.ref) return free.pointer;
      // A member destroyed behind the pool's back is forgotten.
      --_total;
      _isFree.erase(free.pointer);
    }
    return nullptr;
  }

  struct FreeMember {
    T* pointer;
    ObjectRef<T> ref;
  };

  Factory _factory;
  std::size_t _total = 0;
  std::vector<FreeMember> _free;
  std::unordered_map<const T*, bool> _isFree;
};

}  // namespace Tamber::Engine
