#pragma once
// Builds the game's screens from their files under assets/ui/ on one canvas, gives each its
// screen component with the nodes it works with, and binds the screens in the scene's
// container. A screen file without a node a screen needs stops start-up with a message
// naming the file and the node.
#include <memory>
#include <string>

namespace Tamber::Engine {
class AssetSource;
class Context;
struct UiFont;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

struct ScreenOptions {
  const Engine::AssetSource& Assets;
  /// The labels' font; none draws no text (headless runs still know every caption).
  std::shared_ptr<const Engine::UiFont> Font;
  bool ShowFps = false;
  /// A desktop keyboard: Enter takes the result panel's way on, Escape closes or quits.
  bool Keyboard = false;
  std::string Version;
};

void InstallScreens(Engine::Context& scene, const ScreenOptions& options);

}  // namespace Tamber::Zemrold
