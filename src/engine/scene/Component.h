#pragma once
// Behaviour attached to a scene object. The scene calls Awake when it is added, Start once
// the first time its object is active as a frame begins, Update every frame while active,
// and OnDestroy when the object is destroyed. Subscriptions handed to Own() and routines
// started here end with the component.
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
  virtual void Update() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* _owner = nullptr;
  bool _started = false;
  std::vector<Subscription> _subscriptions;
};

}  // namespace Tamber::Engine
