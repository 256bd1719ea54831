#pragma once
// Where the tests' own data (tests/data) and the shipped assets lie in the source tree,
// wherever ctest runs them.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/storage/AssetSource.h"

namespace Tamber::Testing {

inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("ZEMROLD_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(ZEMROLD_SOURCE_TREE);
}

inline std::filesystem::path DataDir() { return SourceDir() / "tests" / "data"; }

inline std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }

/// The shipped assets (or those in `dir`), read from disk.
inline std::shared_ptr<const Engine::AssetSource> Assets(const std::filesystem::path& dir = AssetsDir()) {
  return std::make_shared<Engine::FolderAssetSource>(dir);
}

}  // namespace Tamber::Testing
