#pragma once
// Reminders in the browser. A page cannot have a notification shown while it is closed
// without a push service, which the game does not have: the schedule is kept in the data
// folder (as the desktop keeps it, `--reminders` reads the same file) and one log line says
// that nothing is delivered. Nothing pretends to deliver.
#include <filesystem>

#include "engine/notifications/MemoryNotificationsManager.h"

namespace Tamber::Platform {

class WebReminders : public Engine::MemoryNotificationsManager {
 public:
  explicit WebReminders(std::filesystem::path dataDirectory) : _dataDirectory(std::move(dataDirectory)) {}

  void Initialize(const std::vector<Engine::NotificationChannel>& channels) override;
  void CancelAllNotifications() override;
  void ScheduleNotification(const Engine::GameNotification& notification) override;

 private:
  void Keep() const;

  std::filesystem::path _dataDirectory;
};

}  // namespace Tamber::Platform
