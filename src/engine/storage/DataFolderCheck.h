#pragma once
// Whether a folder can hold the player's files at all, asked before anything is read or
// written there: a folder where no file can be made (/proc, a read-only mount, another
// user's) is an error to report, not a place to play from defaults.
#include <filesystem>
#include <stdexcept>

namespace Tamber::Engine {

class DataFolderUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Makes and removes a probe file in `folder`; throws DataFolderUnusable naming the folder and
/// the reason when that fails. Leaves the folder as it was.
void RequireUsableDataFolder(const std::filesystem::path& folder);

}  // namespace Tamber::Engine
