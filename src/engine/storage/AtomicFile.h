#pragma once
// Whole-file reads and writes for the player's persistent data. A write either lands
// completely or not at all, so a crash or a killed process never leaves a torn file behind.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tamber::Engine {

class AtomicFile {
 public:
  /// Marks the sibling temporary files a write goes through: "<name>.tmp-<pid>-<n>".
  static constexpr std::string_view TemporaryMarker = ".tmp-";

  /// Replaces `target` with `contents`: writes a sibling temporary file, flushes it to the
  /// device, renames it over `target` and flushes the directory. Throws std::system_error
  /// naming the path on any failure; the temporary file is removed first.
  static void Write(const std::filesystem::path& target, std::string_view contents);

  /// The whole file, or nothing when it does not exist. Throws std::system_error naming the
  /// path when it exists but cannot be read (not a regular file, no permission, an I/O
  /// error); never waits on a FIFO or a device.
  static std::optional<std::string> Read(const std::filesystem::path& file);

  /// Removes temporary files that writes to `target` left behind when the process died
  /// mid-write. Only one running game owns a data directory, so none of them is live.
  static void RemoveLeftovers(const std::filesystem::path& target);
};

}  // namespace Tamber::Engine
