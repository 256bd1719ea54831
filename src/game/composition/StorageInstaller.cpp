#include "engine/context/Context.h"
#include "game/composition/Installers.h"
#include "game/storage/JsonStorage.h"

namespace Tamber::Zemrold {

void InstallStorage(Engine::Context& app, const std::filesystem::path& dataDirectory) {
  app.Bind<JsonStorage>([dataDirectory](Engine::Context&) {
       return std::make_unique<JsonStorage>(dataDirectory, Engine::FileAccess::Owner, SaveWrites::InBackground);
     })
      .As<IStorage>()
      .Eager();
}

}  // namespace Tamber::Zemrold
