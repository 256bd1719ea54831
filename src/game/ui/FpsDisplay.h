#pragma once
// The diagnostics line in the top-left corner: the game's version, the smoothed frame time
// and the frame rate ("v0.3.0, 16.7 ms (60 fps)"), in a label two hundredths of the screen
// high. The frame time is an exponential average giving the newest frame a weight of 0.1.
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScreenNodes.h"

namespace Tamber::Engine {
class Label;
}

namespace Tamber::Zemrold {

class FpsDisplay : public Engine::Component {
 public:
  /// The nodes of ui/fps.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Label> Text{"Text"};
  };
  static const Engine::ScreenTable Table;

  static constexpr Engine::Color DefaultColor{0.0f, 1.0f, 0.5f, 1.0f};

  FpsDisplay(Engine::Label& label, std::string version) : _label(label), _version(std::move(version)) {}

  float SmoothedDeltaTime() const { return _deltaTime; }
  /// The line as shown; the font size in pixels for a screen `screenHeight` pixels high.
  static std::string Line(const std::string& version, float deltaTime);
  static int FontPixels(int screenHeight) { return 2 * screenHeight / 100; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Label& _label;
  std::string _version;
  float _deltaTime = 0.0f;
};

}  // namespace Tamber::Zemrold
