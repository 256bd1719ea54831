/*
 * Looks up the gate's controller in the scene's registry, remembers it and forwards calls to it;
 * without a controller those calls log an error and do nothing else.
 */
#include "game/launch_gate/LaunchGateService.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Tamber::LaunchGate {

LaunchGateController* LaunchGateService::Controller() {
  // The active check applies only to a new search, so a controller cached earlier is still
  // returned after its gate closed and went inactive.
  if (!_cached)
    _cached = _scene.Registry<LaunchGateController>().First(
        [](const LaunchGateController& controller) { return controller.Owner().ActiveInHierarchy(); });
  return _cached.Get();
}

bool LaunchGateService::IsLaunchGateAvailable() {
  if (Controller()) return true;
  Engine::Log::Error(
      "[LaunchGate] LaunchGateController was not found: add the consent gate's template object to the scene");
  return false;
}

void LaunchGateService::ShowLaunchGateIfNeeded() {
  if (IsLaunchGateAvailable()) Controller()->TryToShowLaunchGate();
}

void LaunchGateService::RegisterForLaunchGateDoneEvent(std::function<void()> callback) {
  if (IsLaunchGateAvailable()) Controller()->OnLaunchGateDone.Add(std::move(callback));
}

}  // namespace Tamber::LaunchGate
