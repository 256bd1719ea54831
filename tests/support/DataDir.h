#pragma once
// Where the tests' own data lives (tests/data in the source tree), wherever ctest runs them.
#include <cstdlib>
#include <filesystem>

namespace Tamber::Testing {

inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("ZEMROLD_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(ZEMROLD_ASSETS_DIR).parent_path();
}

inline std::filesystem::path DataDir() { return SourceDir() / "tests" / "data"; }

}  // namespace Tamber::Testing

namespace Tamber::Testing {

inline std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }

}  // namespace Tamber::Testing
