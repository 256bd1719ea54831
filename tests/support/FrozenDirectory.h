#pragma once
// Makes a directory refuse renames and new files for as long as it lives, to reach the paths
// where storage cannot move or write anything. Root ignores permissions, so as root the
// directory is made immutable instead; `Frozen()` is false where neither works (under node,
// which has no immutable flag, as root).
#include <fcntl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace Tamber::Testing {

class FrozenDirectory {
 public:
  explicit FrozenDirectory(std::filesystem::path path) : _path(std::move(path)) {
    _asRoot = ::geteuid() == 0;
    _frozen = _asRoot ? SetImmutable(true) : ::chmod(_path.c_str(), 0555) == 0;
    if (_frozen && !RefusesNewFiles()) Thaw();
  }
  ~FrozenDirectory() { Thaw(); }
  FrozenDirectory(const FrozenDirectory&) = delete;
  FrozenDirectory& operator=(const FrozenDirectory&) = delete;

  bool Frozen() const { return _frozen; }

  void Thaw() {
    if (!_frozen) return;
    if (_asRoot) {
      SetImmutable(false);
    } else {
      ::chmod(_path.c_str(), 0755);
    }
    _frozen = false;
  }

 private:
  bool SetImmutable(bool on) const {
#ifndef FS_IOC_GETFLAGS
    (void)on;
    return false;
#else
    const int fd = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
#endif
  }

  bool RefusesNewFiles() const {
    const std::filesystem::path probe = _path / ".frozen-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

  std::filesystem::path _path;
  bool _asRoot = false;
  bool _frozen = false;
};

}  // namespace Tamber::Testing
