/*
 * Picks the data folder by probing each candidate for elements.json.
 */
#include "game/assets/AssetRoot.h"

#include <system_error>

namespace Tamber::Zemrold {

std::filesystem::path FindAssetRoot(const std::filesystem::path& programDirectory) {
  const std::filesystem::path build = programDirectory / "assets";
  for (const std::filesystem::path& root :
       {build, (programDirectory / ".." / "share" / "zemrold").lexically_normal()}) {
    // With an error code passed in, a folder that is missing or unreadable counts as no match
    // instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(root / "elements.json", error)) return root;
  }
  return build;
}

}  // namespace Tamber::Zemrold
