#pragma once
// The reminders a desktop manager has scheduled, kept as one JSON file in the data folder
// (written atomically), so that the schedule is known after the game has quit: for the next
// start's cancelling, and for `zemrold --reminders`.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/notifications/GameNotification.h"

namespace Tamber::Engine {

class NotificationSchedule {
 public:
  static constexpr std::string_view FileName = "reminders.json";

  /// The schedule in the data folder; empty when there is none. A broken file is logged
  /// and read as empty (the next write replaces it).
  static std::vector<GameNotification> Read(const std::filesystem::path& dataDirectory);
  /// Throws std::system_error naming the file when it cannot be written.
  static void Write(const std::filesystem::path& dataDirectory, const std::vector<GameNotification>& notifications);
};

}  // namespace Tamber::Engine
