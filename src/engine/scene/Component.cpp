/*
 * Forwards a component's transform and routine calls through its owner, and on to the scene's
 * scheduler, so none of them may run before the owner is set.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::Update() { _updates = false; }

RoutineId Component::StartRoutine(Routine routine) {
  return _owner->GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { _owner->GetScene().Routines().Stop(id); }

void Component::StopAllRoutines() { _owner->GetScene().Routines().StopAll(*this); }

}  // namespace Tamber::Engine
