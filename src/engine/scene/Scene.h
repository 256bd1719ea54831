#pragma once
// Owns every scene object. Destroying an object marks it (and its children) at once, so
// handles read empty and it stops taking part, and frees it at the end of the frame.
// The frame loop walks objects by slot; objects made during a walk join the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Contacts.h"
#include "engine/routines/RoutineScheduler.h"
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

  /// Calls `visit(GameObject&)` for every live object active in the hierarchy.
  template <class Visit>
  void ForEachActive(Visit&& visit) {
    for (std::size_t i = 0, n = _slots.size(); i < n; ++i) {
      GameObject* object = _slots[i].object.get();
      if (object && object->ActiveInHierarchy()) visit(*object);
    }
  }

  RoutineScheduler& Routines() { return _routines; }
  Engine::Contacts& Contacts() { return _contacts; }

  // Frame steps, in the frame loop's order.
  void RunStarts();
  void UpdateComponents();
  void ResumeRoutines() { _routines.ResumeAll(); }
  void ReportContacts() { _contacts.Step(); }
  void FreeDestroyed();

 private:
  friend class GameObject;
  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 0;
  };
  void MarkDestroyed(GameObject& object);
  void NotePendingStart() { ++_pendingStarts; }

  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _doomed;
  std::size_t _liveCount = 0;
  std::size_t _pendingStarts = 0;
  RoutineScheduler _routines;
  Engine::Contacts _contacts;
};

}  // namespace Tamber::Engine
