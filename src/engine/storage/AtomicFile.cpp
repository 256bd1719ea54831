#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace Tamber::Engine {

namespace {

[[noreturn]] void Fail(int error, std::string_view what, const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), std::string(what) + " \"" + path.string() + "\"");
}

// Closes the descriptor on every path out, so early returns and throws never leak it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return _fd; }
  /// Closes now and reports the result: a delayed write error may only show up here.
  int Close() {
    const int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

std::filesystem::path TemporarySibling(const std::filesystem::path& target) {
  static std::atomic<unsigned> next{0};
  std::filesystem::path temporary = target;
  temporary +=
      std::string(AtomicFile::TemporaryMarker) + std::to_string(::getpid()) + "-" + std::to_string(next.fetch_add(1));
  return temporary;
}

// O_EXCL so a leftover of a recycled process id is never reused under our feet.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
  constexpr int Attempts = 16;
  int error = 0;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    temporary = TemporarySibling(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EEXIST) break;
  }
  Fail(error, "cannot create a temporary file to write", target);
}

int WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int FsyncRetrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Without this the rename itself may not survive a power cut. Some file systems cannot
// sync a directory (EINVAL); the rename has landed there all the same.
void SyncDirectory(const std::filesystem::path& directory) {
  const std::filesystem::path path = directory.empty() ? std::filesystem::path(".") : directory;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) Fail(errno, "cannot open the directory to sync", path);
  const int error = FsyncRetrying(fd.Get());
  if (error != 0 && error != EINVAL) Fail(error, "cannot sync the directory", path);
}

// Writes and syncs the temporary file; returns the errno of the first failure, 0 on success.
int FillTemporary(FileDescriptor& fd, std::string_view contents) {
  if (const int error = WriteAll(fd.Get(), contents)) return error;
  if (const int error = FsyncRetrying(fd.Get())) return error;
  return fd.Close() == 0 ? 0 : errno;
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& target, std::string_view contents) {
  std::filesystem::path temporary;
  FileDescriptor fd(CreateTemporary(target, temporary));
  if (const int error = FillTemporary(fd, contents)) {
    ::unlink(temporary.c_str());
    Fail(error, "cannot write", target);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(error, "cannot rename the temporary file over", target);
  }
  SyncDirectory(target.parent_path());
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
  // Never blocks on open (a FIFO or a device put where the file should be) and reads
  // only a regular file.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0 && errno == ENOENT) return std::nullopt;
  if (fd.Get() < 0) Fail(errno, "cannot open", file);
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) Fail(errno, "cannot inspect", file);
  if (!S_ISREG(status.st_mode)) Fail(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, "not a regular file:", file);
  std::string contents;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(errno, "cannot read", file);
    if (got == 0) return contents;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + std::string(TemporaryMarker);
  std::error_code error;
  const std::filesystem::path directory =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::filesystem::directory_iterator entries(directory, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (!entries->path().filename().string().starts_with(prefix)) continue;
    std::error_code ignored;
    std::filesystem::remove(entries->path(), ignored);
  }
}

}  // namespace Tamber::Engine
