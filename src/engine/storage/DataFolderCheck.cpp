/*
 * Proves that a folder can hold files by creating an empty file there and removing it at once.
 */
#include "engine/storage/DataFolderCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Tamber::Engine {

void RequireUsableDataFolder(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / (".zemrold-probe-" + std::to_string(::getpid()));
  // O_EXCL makes an existing file of that name an error, so the unlink below removes only what
  // this call created.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    const int error = errno;
    throw DataFolderUnusable("the data folder \"" + folder.string() + "\" cannot hold a save: " + std::strerror(error));
  }
  ::close(fd);
  ::unlink(probe.c_str());
}

}  // namespace Tamber::Engine
