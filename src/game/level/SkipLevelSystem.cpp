#include "game/level/SkipLevelSystem.h"

#include "engine/core/Time.h"
#include "game/ads/IAdsProvider.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFinishController.h"
#include "game/level/LevelSignals.h"

namespace Tamber::Zemrold::SkipLevel {

SkipLevelSystem::SkipLevelSystem(const SkipLevelSettings& settings, Ads::IAdsProvider& adsProvider,
                                 LevelFinishController& levelFinishController, LevelController& levelController,
                                 Engine::SignalBus& signalBus)
    : _settings(settings),
      _adsProvider(adsProvider),
      _levelFinishController(levelFinishController),
      _levelController(levelController),
      _levelState(signalBus.Subscribe<LevelStateChangedSignal>(
          [this](const LevelStateChangedSignal& signal) { CheckLevelState(signal); })) {}

void SkipLevelSystem::CheckLevelState(const LevelStateChangedSignal& obj) {
  if (obj.CurrentState() == LevelState::Playing) {
    if (_levelController.LevelNumber() <= _settings.AmountOfIgnoredLevels) return;
    _waitTime = 0.0f;
    _isWaiting = true;
    return;
  }
  _waitTime = 0.0f;
  _isWaiting = false;
}

void SkipLevelSystem::Tick() {
  if (_levelController.IsBonusLevel() || !_isWaiting) return;
  _waitTime += Engine::Time::DeltaTime();
  if (_waitTime < _settings.WaitTime) return;
  _isWaiting = false;  // decided once per play
  if (_adsProvider.IsRewardedVideoReady() && !OnSkipReady.Empty()) OnSkipReady.Invoke();
}

void SkipLevelSystem::SkipLevelForAd() {
  if (_levelController.LevelState() != LevelState::Playing) return;
  _adsProvider.ShowRewardedVideo([this] { SkipLevel(); }, [] {});
}

void SkipLevelSystem::SkipLevel() { _levelFinishController.FinishLevel(); }

}  // namespace Tamber::Zemrold::SkipLevel
