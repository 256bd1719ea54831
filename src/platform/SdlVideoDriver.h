#pragma once

namespace Tamber::Platform {

/// Where there is no display to open a window on (a build machine, CI), draws off screen
/// with SDL's offscreen driver instead of failing; an explicit SDL_VIDEODRIVER wins.
void PreferOffscreenWithoutDisplay();

}  // namespace Tamber::Platform
