/*
 * Wraps SDL's lookup of the preference directory and frees the string SDL hands back.
 */
#include "platform/SdlPaths.h"

#include <SDL.h>

namespace Tamber::Platform {

std::filesystem::path PreferencePath() {
  char* path = SDL_GetPrefPath("Tamber", "Zemrold");
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

}  // namespace Tamber::Platform
