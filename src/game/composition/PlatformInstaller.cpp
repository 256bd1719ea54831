#include "engine/analytics/AnalyticsService.h"
#include "engine/context/Context.h"
#include "engine/core/IClock.h"
#include "engine/net/INetworkStatus.h"
#include "engine/net/WebClientPump.h"
#include "game/composition/Installers.h"

namespace Tamber::Zemrold {

void InstallPlatform(Engine::Context& app, const PlatformServices& services, const EngineSettings& settings) {
  app.BindInstance(*services.WebClient);
  app.BindOwned(std::make_unique<Engine::WebClientPump>(*services.WebClient));
  app.BindInstance(*services.Network);
  app.BindInstance(*services.Clock);
  // Ticks after the pump, so an upload that just ended is seen in the same frame; disposes
  // last, with one more upload attempt.
  app.Bind<Engine::AnalyticsService>([settings](Engine::Context& c) {
       return std::make_unique<Engine::AnalyticsService>(settings.DataDirectory, settings.Analytics,
                                                         c.Get<Engine::IWebClient>(), c.Get<Engine::INetworkStatus>(),
                                                         c.Get<Engine::IClock>(), settings.ApplicationVersion);
     })
      .Eager();
}

}  // namespace Tamber::Zemrold
