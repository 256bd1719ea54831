/*
 * Installs a sink that splits messages by level between two SDL calls.
 */
#include "platform/SdlLog.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace Tamber::Platform {

void RouteLogToSdl() {
  Engine::Log::SetSink([](Engine::LogLevel level, std::string_view message) {
    // A string_view need not end in the null that %s relies on.
    const std::string text(message);
    if (level == Engine::LogLevel::Error)
      SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
    else
      SDL_Log("%s", text.c_str());
  });
}

}  // namespace Tamber::Platform
