#pragma once
// The shipped assets, read where they lie in the source tree, and the frame step.
#include <memory>

#include "engine/storage/AssetSource.h"

/// One frame of the game at 60 frames a second.
inline constexpr float FrameStep = 1.0f / 60.0f;

inline std::shared_ptr<const Tamber::Engine::AssetSource> BenchAssets() {
  return std::make_shared<Tamber::Engine::FolderAssetSource>(ZEMROLD_ASSETS_DIR);
}
