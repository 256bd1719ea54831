#pragma once
// Owns every scene object. Destroying an object marks it (and its children) at once, so
// handles read empty and it stops taking part, and frees it at the end of the frame.
// The frame steps walk short lists, never every object: the components waiting for their
// start, the started components that override Update, and the typed registries (mesh
// renderers, cameras, hit areas, ...) that components join in their Awake. Systems that
// live beside the graph (trigger contacts) hang on the scene as extensions.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Tamber::Engine {

class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject& object);
  bool IsAlive(std::uint32_t index, std::uint32_t generation) const {
    return index < _slots.size() && _slots[index].generation == generation && _slots[index].object &&
           !_slots[index].object->IsDestroyed();
  }
  /// First live object with this name (set-up and tests; not for per-frame use).
  GameObject* Find(std::string_view name) const;
  std::size_t ObjectCount() const { return _liveCount; }

  /// Calls `visit(GameObject&)` for every live object active in the hierarchy. Walks every
  /// slot: for tests and tools, never for a frame step (those use the registries).
  template <class Visit>
  void ForEachActive(Visit&& visit) {
    for (std::size_t i = 0, n = _slots.size(); i < n; ++i) {
      GameObject* object = _slots[i].object.get();
      if (object && object->ActiveInHierarchy()) visit(*object);
    }
  }

  /// The registry of `T` components; made on first use.
  template <class T>
  ComponentRegistry<T>& Registry() {
    return Extension<ComponentRegistry<T>>();
  }
  /// A per-scene system that lives beside the graph (trigger contacts, registries): made on
  /// first use, default-constructed, and freed after every object of the scene.
  template <class T>
  T& Extension() {
    static const char key = 0;  // one address per type
    for (const ExtensionSlot& slot : _extensions)
      if (slot.Key == &key) return *static_cast<T*>(slot.Object.get());
    _extensions.push_back({&key, {new T(), [](void* p) { delete static_cast<T*>(p); }}});
    return *static_cast<T*>(_extensions.back().Object.get());
  }

  RoutineScheduler& Routines() { return _routines; }
  /// A fresh stamp for a transform whose pose changed; stamps only grow.
  std::uint64_t NextPoseStamp() { return ++_poseClock; }

  // Frame steps, in the frame loop's order.
  void RunStarts();
  void UpdateComponents();
  void ResumeRoutines() { _routines.ResumeAll(); }
  void FreeDestroyed();

 private:
  friend class GameObject;
  friend class Transform;
  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 0;
  };
  struct ExtensionSlot {
    const void* Key;
    std::unique_ptr<void, void (*)(void*)> Object;
  };
  void MarkDestroyed(GameObject& object);
  void QueueStart(Component& component) { _pendingStarts.Add(component, component._startSlot); }
  /// `object` may just have become active: components of its subtree that were set aside
  /// while inactive queue for their start again.
  void RequeueParked(GameObject& object);
  void RequeueParkedBelow(GameObject& object);

  // Declared first, so freed last: objects leaving in the destructor still reach them.
  std::vector<ExtensionSlot> _extensions;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _doomed;
  std::size_t _liveCount = 0;
  ComponentRegistry<Component> _pendingStarts;
  ComponentRegistry<Component> _updating;
  std::size_t _parkedCount = 0;  // waiting for their start on an inactive object
  std::uint64_t _poseClock = 0;
  RoutineScheduler _routines;
};

}  // namespace Tamber::Engine
