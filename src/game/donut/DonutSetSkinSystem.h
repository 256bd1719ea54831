#pragma once
#include "engine/context/Hooks.h"
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class DonutView;
class SkinsService;

/// Dresses the donut in the selected skin: at start and on every new selection.
class DonutSetSkinSystem : public Engine::IInitializable {
 public:
  DonutSetSkinSystem(DonutView& view, SkinsService& skinsService, Engine::SignalBus& signalBus);
  void Initialize() override { UpdateSkin(); }
  void UpdateSkin();

 private:
  DonutView& _view;
  SkinsService& _skinsService;
  Engine::Subscription _selected;
};

}  // namespace Tamber::Zemrold
