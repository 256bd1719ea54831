#pragma once
#include "engine/core/Color.h"
#include "engine/render/MaterialProperty.h"
#include "engine/signals/SignalBus.h"

namespace Tamber::Zemrold {

class LevelController;
struct LevelColorizeSettings;

/// Colours the walls for each new level: the plain colour on regular levels, a random
/// special one on bonus levels. The walls share one material, so all change at once.
class LevelColorizeController {
 public:
  static constexpr Engine::PropertyId BaseColor = Engine::MaterialProperty::ToId(Engine::MaterialProperty::BaseColor);

  LevelColorizeController(LevelController& levelController, const LevelColorizeSettings& settings,
                          Engine::SignalBus& signalBus);
  void UpdateColors();

 private:
  Engine::Color GetBonusColor() const;

  LevelController& _levelController;
  const LevelColorizeSettings& _settings;
  Engine::Subscription _created;
};

}  // namespace Tamber::Zemrold
