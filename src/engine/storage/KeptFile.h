#pragma once
// A data file the player's progress lives in (the save file, the preferences). Reading it
// removes what interrupted writes left behind; a file that cannot be read is set aside and
// logged, so play starts fresh without overwriting it; when even that fails, writes are
// refused, so the file stays as it was for the player to recover. Writes replace the file
// atomically. A file the game may not open at all (it belongs to another user, say after a
// run under sudo) is not broken: nothing is set aside and the game stops (`FileAccessDenied`).
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace Tamber::Engine {

/// Only the game that holds the data folder's lock changes anything there; tools that
/// report on a folder (`zemrold --state`) read it as it is and never remove or move a file.
enum class FileAccess { Owner, ReadOnly };

/// A player's file exists but this process may not open it; the message names the file and
/// the reason. Nothing was changed.
class FileAccessDenied : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KeptFile {
 public:
  /// `what` names the file in log lines ("Save file"); `fresh` says how play goes on
  /// without it ("play starts from defaults").
  KeptFile(std::filesystem::path path, std::string what, std::string fresh, FileAccess access = FileAccess::Owner);

  /// Throws FileAccessDenied when `path` exists but may not be opened for reading; `what`
  /// names it ("Save file"). A missing file, or any other trouble, is left to Load.
  static void RequirePermission(const std::filesystem::path& path, const std::string& what);

  /// Takes the file's text with `accept`, which returns "" when it took it or why it could
  /// not. A missing file is no error: nothing is read. Throws FileAccessDenied (before
  /// touching anything) when the file may not be opened.
  void Load(const std::function<std::string(const std::string& text)>& accept);
  /// Replaces the file's contents; throws std::runtime_error when an unreadable file could
  /// not be set aside, and std::system_error when writing fails. A read-only file refuses
  /// with std::logic_error.
  void Write(const std::string& text) const;
  /// The file's text as it was last read (empty when there was none).
  const std::string& ReadText() const { return _readText; }
  FileAccess Access() const { return _access; }
  /// The last Load found a file it could not read (set aside, or left as it is when read only).
  bool WasUnreadable() const { return _unreadable; }

  const std::filesystem::path& Path() const { return _path; }

 private:
  void SetAside(const std::string& whyNot);

  std::filesystem::path _path;
  std::string _what;
  std::string _fresh;
  FileAccess _access;
  std::string _writeRefusal;
  std::string _readText;
  bool _unreadable = false;
};

}  // namespace Tamber::Engine
