/*
 * Hints at an SDL video driver from what the environment holds, which counts only before SDL's
 * video starts.
 */
#include "platform/SdlVideoDriver.h"

#include <SDL.h>

#include <cstdlib>

namespace Tamber::Platform {

void PreferOffscreenWithoutDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value;
  };
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

}  // namespace Tamber::Platform
