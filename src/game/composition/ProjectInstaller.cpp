/*
 * Sets the target of 60 frames per second and binds the signal bus ahead of input, storage and
 * advertising, so that their installers can already fetch it.
 */
#include "engine/context/Context.h"
#include "engine/core/Time.h"
#include "engine/signals/SignalBus.h"
#include "game/composition/AdsInstaller.h"
#include "game/composition/Installers.h"

namespace Tamber::Zemrold {

void InstallProject(Engine::Context& app, const std::filesystem::path& dataDirectory, const ProjectAds& ads) {
  Engine::Time::SetTargetFrameRate(60);
  app.BindOwned(std::make_unique<Engine::SignalBus>());
  InstallInput(app);
  InstallStorage(app, dataDirectory);
  InstallAds(app, ads.Settings, ads.Assets, ads.Seed);
}

}  // namespace Tamber::Zemrold
