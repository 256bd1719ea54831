#pragma once
// The shipped assets, read where they lie in the source tree.
#include <memory>

#include "engine/storage/AssetSource.h"

inline std::shared_ptr<const Tamber::Engine::AssetSource> BenchAssets() {
  return std::make_shared<Tamber::Engine::FolderAssetSource>(ZEMROLD_ASSETS_DIR);
}
