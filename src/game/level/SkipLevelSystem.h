#pragma once
// Offers to skip a regular level for a rewarded video: it times the play of the current
// level from its first touch, and once the configured wait has passed it raises
// `OnSkipReady`, if a video can be shown at that moment (asked once per play, never again).
// The first levels and bonus levels never offer it. When the video's reward arrives the
// level is finished as if the donut had reached the finish tile.
#include "engine/context/Hooks.h"
#include "engine/core/ActionEvent.h"
#include "engine/signals/SignalBus.h"
#include "game/level/SkipLevelSettings.h"

namespace Tamber::Ads {
class IAdsProvider;
}  // namespace Tamber::Ads

namespace Tamber::Zemrold {
class LevelController;
class LevelFinishController;
struct LevelStateChangedSignal;
}  // namespace Tamber::Zemrold

namespace Tamber::Zemrold::SkipLevel {

class SkipLevelSystem : public Engine::ITickable {
 public:
  SkipLevelSystem(const SkipLevelSettings& settings, Ads::IAdsProvider& adsProvider,
                  LevelFinishController& levelFinishController, LevelController& levelController,
                  Engine::SignalBus& signalBus);

  /// Raised at most once per level play, when the offer becomes ready.
  Engine::ActionEvent OnSkipReady;

  void Tick() override;
  void CheckLevelState(const LevelStateChangedSignal& obj);
  /// The skip button: shows a rewarded video while the level is being played.
  void SkipLevelForAd();
  /// The reward: finishes the level.
  void SkipLevel();

  const SkipLevelSettings& Settings() const { return _settings; }
  /// The play timer of the current level is running.
  bool IsWaiting() const { return _isWaiting; }
  float WaitedTime() const { return _waitTime; }

 private:
  const SkipLevelSettings& _settings;
  Ads::IAdsProvider& _adsProvider;
  LevelFinishController& _levelFinishController;
  LevelController& _levelController;
  Engine::Subscription _levelState;
  bool _isWaiting = false;
  float _waitTime = 0.0f;
};

}  // namespace Tamber::Zemrold::SkipLevel
