#pragma once
// Draws a scene. The frame loop calls Render and then Present as the frame's last step;
// headless runs have no renderer, so nothing is drawn.
namespace Tamber::Engine {

class Scene;

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  /// Draws every active renderer of the scene through its active camera.
  virtual void Render(Scene& scene) = 0;
  /// Shows the drawn frame.
  virtual void Present() = 0;
};

}  // namespace Tamber::Engine
