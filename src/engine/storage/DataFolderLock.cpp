/*
 * Holds an flock on a file in the data folder from construction to destruction. The lock belongs
 * to the open descriptor, so it also ends when the process dies, and the file left behind blocks
 * nobody.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Tamber::Engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path file = dataDirectory / FileName;
  _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (_fd < 0)
    throw std::system_error(errno, std::generic_category(), "cannot open the lock file \"" + file.string() + "\"");
  if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first, since close may change errno. The destructor does not run when a constructor
  // throws, so the descriptor is closed here.
  const int error = errno;
  ::close(_fd);
  _fd = -1;
  if (error == EWOULDBLOCK)
    throw DataFolderBusy("another game is running on the data folder \"" + dataDirectory.string() +
                         "\"; close it first, or choose another folder with --data-dir");
  throw std::system_error(error, std::generic_category(), "cannot lock \"" + file.string() + "\"");
}

DataFolderLock::~DataFolderLock() {
  if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace Tamber::Engine
