#pragma once

namespace Tamber::Platform {

/// Sends the engine's log to SDL_Log, which reaches the phone's system log too.
void RouteLogToSdl();

}  // namespace Tamber::Platform
