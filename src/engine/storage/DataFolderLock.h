#pragma once
// One game per data folder: the running game holds an advisory lock on a file in the
// folder for its whole run, so a second game started on the same folder stops at once
// instead of writing over the first one's save. Tools that only read the folder
// (`zemrold --state`) take no lock.
#include <filesystem>
#include <stdexcept>

namespace Tamber::Engine {

/// Another running game holds the folder.
class DataFolderBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  static constexpr const char* FileName = "zemrold.lock";

  /// Takes the lock without waiting; throws DataFolderBusy when another process holds it and
  /// std::system_error when the lock file cannot be opened.
  explicit DataFolderLock(const std::filesystem::path& dataDirectory);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int _fd = -1;
};

}  // namespace Tamber::Engine
