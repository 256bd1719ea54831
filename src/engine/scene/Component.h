#pragma once
// Behaviour attached to a scene object. The scene calls Awake when it is added, Start once
// the first time its object is active as a frame begins, Update every frame while active,
// and OnDestroy when the object is destroyed. Subscriptions handed to Own() and routines
// started here end with the component. Only components that override Update are called
// each frame: Component's own Update tells the scene to leave this one out from then on.
#include <cstddef>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/signals/Subscription.h"

namespace Tamber::Engine {

class GameObject;
class Transform;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Owner() const { return *_owner; }
  Transform& GetTransform() const;
  bool HasStarted() const { return _started; }

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Keeps a signal subscription alive exactly as long as this component.
  void Own(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void Start() {}
  /// Overrides must not call this one: it marks the component as needing no updates.
  virtual void Update();
  virtual void OnDestroy() {}
  /// The object's transform has a new parent (its children move with it and hear nothing).
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* _owner = nullptr;
  bool _started = false;
  bool _parked = false;  // waiting for its start while its object is inactive
  bool _updates = true;  // cleared by Component::Update
  std::size_t _startSlot = static_cast<std::size_t>(-1);
  std::size_t _updateSlot = static_cast<std::size_t>(-1);
  std::vector<Subscription> _subscriptions;
};

}  // namespace Tamber::Engine
