#pragma once
// Moves a file the game cannot make sense of out of the way, so the player's data in it is
// never overwritten and can still be recovered by hand.
#include <chrono>
#include <filesystem>
#include <string_view>

namespace Tamber::Engine {

class UnreadableFile {
 public:
  /// Renames `file` to "<name>.unreadable-<UTC time>" (e.g. "...-20261223T041500Z"), adding
  /// "-2", "-3", ... when that name is taken. Returns the new path; throws
  /// std::system_error naming the file when the rename fails.
  static std::filesystem::path SetAside(const std::filesystem::path& file,
                                        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  /// Keeps `text` (the file as it was read) under the same kind of name, leaving `file` in
  /// place; for a file that is readable as a whole but holds a part the game cannot use.
  /// Returns the new path; throws std::system_error when it cannot be written.
  static std::filesystem::path KeepCopy(const std::filesystem::path& file, std::string_view text,
                                        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
};

}  // namespace Tamber::Engine
