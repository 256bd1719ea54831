#include "engine/context/Context.h"
#include "engine/storage/Preferences.h"
#include "game/composition/Installers.h"
#include "game/storage/JsonStorage.h"

namespace Tamber::Zemrold {

void InstallStorage(Engine::Context& app, const std::filesystem::path& dataDirectory) {
  // First of the storage: what reads a preference at start-up binds after it.
  app.Bind<Engine::Preferences>(
         [dataDirectory](Engine::Context&) { return std::make_unique<Engine::Preferences>(dataDirectory); })
      .Eager();
  app.Bind<JsonStorage>([dataDirectory](Engine::Context&) {
       return std::make_unique<JsonStorage>(dataDirectory, Engine::FileAccess::Owner, SaveWrites::InBackground);
     })
      .As<IStorage>()
      .Eager();
}

}  // namespace Tamber::Zemrold
