#pragma once
// A debug control (shown with --debug-ui) that asks the advertising provider for a
// rewarded video, with actions that do nothing.
#include "engine/scene/Component.h"

namespace Tamber::Ads {

class IAdsProvider;

class TestButton : public Engine::Component {
 public:
  explicit TestButton(IAdsProvider& adsProvider) : _adsProvider(adsProvider) {}

 protected:
  /// Wires the button on the same object.
  void Awake() override;

 private:
  IAdsProvider& _adsProvider;
};

}  // namespace Tamber::Ads
