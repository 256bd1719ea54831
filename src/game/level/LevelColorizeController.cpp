/*
 * Recolours the shared wall material whenever a level has been built, choosing the colour by the
 * kind of level.
 */
#include "game/level/LevelColorizeController.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "game/level/LevelColorizeSettings.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"

namespace Tamber::Zemrold {

LevelColorizeController::LevelColorizeController(LevelController& levelController,
                                                 const LevelColorizeSettings& settings, Engine::SignalBus& signalBus)
    : _levelController(levelController), _settings(settings) {
  // LevelController settles the bonus flag before it has the level built, so IsBonusLevel()
  // already describes the new level when this signal arrives.
  _created = signalBus.Subscribe<LevelCreatedSignal>([this] { UpdateColors(); });
}

Engine::Color LevelColorizeController::GetBonusColor() const {
  return _settings.SpecialColors[Engine::Random::Range(0, static_cast<int>(_settings.SpecialColors.size()))];
}

void LevelColorizeController::UpdateColors() {
  const Engine::Color color = _levelController.IsBonusLevel() ? GetBonusColor() : _settings.DefaultColor;
  // The material pointer starts out null and is filled in separately from the settings file; until
  // then the colour change is skipped.
  if (_settings.WallMaterial) _settings.WallMaterial->SetColor(BaseColor, color);
}

}  // namespace Tamber::Zemrold
