#pragma once
// A data file the player's progress lives in (the save file, the preferences). Reading it
// removes what interrupted writes left behind; a file that cannot be read is set aside and
// logged, so play starts fresh without overwriting it; when even that fails, writes are
// refused, so the file stays as it was for the player to recover. Writes replace the file
// atomically.
#include <filesystem>
#include <functional>
#include <string>

namespace Tamber::Engine {

class KeptFile {
 public:
  /// `what` names the file in log lines ("Save file"); `fresh` says how play goes on
  /// without it ("play starts from defaults").
  KeptFile(std::filesystem::path path, std::string what, std::string fresh);

  /// Takes the file's text with `accept`, which returns "" when it took it or why it could
  /// not. A missing file is no error: nothing is read.
  void Load(const std::function<std::string(const std::string& text)>& accept);
  /// Replaces the file's contents; throws std::runtime_error when an unreadable file could
  /// not be set aside, and std::system_error when writing fails.
  void Write(const std::string& text) const;

  const std::filesystem::path& Path() const { return _path; }

 private:
  void SetAside(const std::string& whyNot);

  std::filesystem::path _path;
  std::string _what;
  std::string _fresh;
  std::string _writeRefusal;
};

}  // namespace Tamber::Engine
