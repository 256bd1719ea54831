/*
 * Registers the level-completion reporter with a factory that takes its five dependencies from the
 * context.
 */
#include "game/analytics/AnalyticsInstaller.h"

#include "engine/context/Context.h"
#include "game/analytics/LevelDoneEvent.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/storage/IStorage.h"

namespace Tamber::Zemrold {

void InstallAnalytics(Engine::Context& scene) {
  // The reporter subscribes to level changes in its constructor, so no completion is reported
  // until it is built; hence the eager binding.
  scene
      .Bind<LevelDoneEvent>([](Engine::Context& c) {
        return std::make_unique<LevelDoneEvent>(c.Get<LevelController>(), c.Get<LevelBonusController>(),
                                                c.Get<IStorage>(), c.Get<Engine::AnalyticsService>(),
                                                c.Get<Engine::SignalBus>());
      })
      .Eager();
}

}  // namespace Tamber::Zemrold
