/*
 * Guards one data file through loading and saving. Load checks permission, clears leftovers if it
 * owns the file, reads the text and offers it to the caller's accept function; a refusal or read
 * error goes to SetAside. If the file cannot be moved away, SetAside records a refusal that makes
 * Write throw until a later Load clears it.
 */
#include "engine/storage/KeptFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UnreadableFile.h"

namespace Tamber::Engine {

KeptFile::KeptFile(std::filesystem::path path, std::string what, std::string fresh, FileAccess access)
    : _path(std::move(path)), _what(std::move(what)), _fresh(std::move(fresh)), _access(access) {}

namespace {
bool PermissionError(int error) { return error == EACCES || error == EPERM; }

[[noreturn]] void Deny(const std::filesystem::path& path, const std::string& what, int error) {
  throw FileAccessDenied(what + " \"" + path.string() + "\" cannot be opened: " + std::strerror(error) +
                         "; nothing was changed (does it belong to another user?)");
}
}  // namespace

void KeptFile::RequirePermission(const std::filesystem::path& path, const std::string& what) {
  // O_NONBLOCK keeps a FIFO at this path from stalling the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  // Other errors, a missing file among them, pass silently here and come up again when Load reads.
  if (PermissionError(errno)) Deny(path, what, errno);
}

void KeptFile::Load(const std::function<std::string(const std::string&)>& accept) {
  _writeRefusal.clear();
  _readText.clear();
  _unreadable = false;
  // Comes before the leftovers are removed, so a denied file leaves the folder unchanged.
  RequirePermission(_path, _what);
  if (_access == FileAccess::Owner) AtomicFile::RemoveLeftovers(_path);
  std::string whyNot;
  try {
    std::optional<std::string> text = AtomicFile::Read(_path);
    if (!text) return;
    _readText = std::move(*text);
    // The text stays in _readText even when accept refuses it. A system_error thrown by accept is
    // handled like a read error; other exceptions pass to the caller, and the file is not set
    // aside.
    whyNot = accept(_readText);
    if (whyNot.empty()) return;
  } catch (const std::system_error& error) {
    // Access can change between the check above and the read; a denial here must not get the file
    // set aside as broken.
    if (PermissionError(error.code().value())) Deny(_path, _what, error.code().value());
    whyNot = error.what();
  }
  SetAside(whyNot);
}

void KeptFile::SetAside(const std::string& whyNot) {
  _unreadable = true;
  if (_access == FileAccess::ReadOnly) {
    Log::Error(_what + " \"" + _path.string() + "\" is unreadable (" + whyNot + "); read as defaults, left as it is");
    return;
  }
  try {
    const std::filesystem::path aside = UnreadableFile::SetAside(_path);
    Log::Error(_what + " set aside as \"" + aside.string() + "\": " + whyNot + "; " + _fresh);
  } catch (const std::system_error& error) {
    _writeRefusal = _what + " \"" + _path.string() + "\" is unreadable and could not be set aside (" + error.what() +
                    "); not overwriting it";
    Log::Error(_what + " \"" + _path.string() + "\" is unreadable (" + whyNot + ") and " + error.what() + "; " +
               _fresh + " and the file is left untouched");
  }
}

void KeptFile::Write(const std::string& text) const {
  if (_access == FileAccess::ReadOnly) throw std::logic_error(_what + " \"" + _path.string() + "\" is read only here");
  // Replacing the file now would destroy the unreadable contents that could not be moved away.
  if (!_writeRefusal.empty()) throw std::runtime_error(_writeRefusal);
  AtomicFile::Write(_path, text);
}

}  // namespace Tamber::Engine
