#pragma once
// Where the game's authored data lies for a program in `programDirectory`: the build puts
// it in "assets" beside the binaries, an installed game in "../share/zemrold".
#include <filesystem>

namespace Tamber::Zemrold {

/// The first of those folders that holds the element catalogue; the build's folder when
/// none does (so the error names a place to look).
std::filesystem::path FindAssetRoot(const std::filesystem::path& programDirectory);

}  // namespace Tamber::Zemrold
