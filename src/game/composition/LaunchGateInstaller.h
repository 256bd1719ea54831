#pragma once
// Builds the consent gate over the game: its object with `LaunchGateController`, its own
// canvas from assets/ui/launch_gate.json (drawn above the game's screens, starting hidden)
// with the consent popup and the two long-text popups, and its settings from
// settings/launch_gate.json. Binds the controller, its canvas's controller and
// `LaunchGateService` in the scene's container.
namespace Tamber::Engine {
class AssetSource;
class Context;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

void InstallLaunchGate(Engine::Context& scene, const Engine::AssetSource& assets);

}  // namespace Tamber::Zemrold
