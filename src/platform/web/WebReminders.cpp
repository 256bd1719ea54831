/*
 * Follows each cancel or schedule with a write of the whole resulting schedule to the data folder,
 * after the base class has changed it, since the write takes what Scheduled() returns at that
 * moment.
 */
#include "platform/web/WebReminders.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/notifications/NotificationSchedule.h"

namespace Tamber::Platform {

void WebReminders::Initialize(const std::vector<Engine::NotificationChannel>& channels) {
  MemoryNotificationsManager::Initialize(channels);
  Engine::Log::Info(
      "[Notifications] In a browser the reminders are kept, not delivered: a closed page cannot show one without a "
      "push service");
}

void WebReminders::CancelAllNotifications() {
  MemoryNotificationsManager::CancelAllNotifications();
  Keep();
}

void WebReminders::ScheduleNotification(const Engine::GameNotification& notification) {
  MemoryNotificationsManager::ScheduleNotification(notification);
  Keep();
}

void WebReminders::Keep() const {
  // A failed write is logged and goes no further: the change stays in memory, and the next one
  // tries the write again.
  try {
    Engine::NotificationSchedule::Write(_dataDirectory, Scheduled());
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("[Notifications] cannot keep the reminders: ") + e.what());
  }
}

}  // namespace Tamber::Platform
