#pragma once
// The shipped assets, read where they lie in the source tree, the frame step, and the
// window's driver.
#include <cstdlib>
#include <memory>

#include "engine/storage/AssetSource.h"

/// One frame of the game at 60 frames a second.
inline constexpr float FrameStep = 1.0f / 60.0f;

inline std::shared_ptr<const Tamber::Engine::AssetSource> BenchAssets() {
  return std::make_shared<Tamber::Engine::FolderAssetSource>(ZEMROLD_ASSETS_DIR);
}

/// A real display when there is one (frames then go to its server, as the player's do),
/// else SDL's offscreen driver.
inline void UseOffscreenWithoutDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
}
