#pragma once
// The access point other code uses to reach the consent gate without holding it: it finds
// the scene's active `LaunchGateController` (and keeps it until it is destroyed), shows a
// gate that waits to be shown by hand, and subscribes to its done event. One per scene
// context rather than a global, as every service here is.
#include <functional>

#include "engine/scene/ObjectRef.h"
#include "game/launch_gate/LaunchGateController.h"

namespace Tamber::Engine {
class Scene;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class LaunchGateService {
 public:
  explicit LaunchGateService(Engine::Scene& scene) : _scene(scene) {}

  /// The cached controller, or the scene's first active one when none is cached or the
  /// cached one was destroyed; none when the scene has none.
  LaunchGateController* Controller();
  /// Whether there is a controller; logs an error when there is none.
  bool IsLaunchGateAvailable();
  /// Shows the gate if it is needed (for a gate whose settings wait to be shown by hand).
  void ShowLaunchGateIfNeeded();
  void RegisterForLaunchGateDoneEvent(std::function<void()> callback);

 private:
  Engine::Scene& _scene;
  Engine::ObjectRef<LaunchGateController> _cached;
};

}  // namespace Tamber::LaunchGate
