/*
 * Records the name of a call first, then acts on the in-memory lists only once Initialize has run;
 * an earlier call is logged as an error.
 */
#include "engine/notifications/MemoryNotificationsManager.h"

#include "engine/core/Log.h"

namespace Tamber::Engine {

// Notes the call before the check, so a refused one still shows up in Calls().
bool MemoryNotificationsManager::Ready(const char* call) {
  _calls.push_back(call);
  if (_initialized) return true;
  Log::Error(std::string("[Notifications] ") + call + " before the manager was initialised");
  return false;
}

void MemoryNotificationsManager::Initialize(const std::vector<NotificationChannel>& channels) {
  _calls.push_back("Initialize");
  _initialized = true;
  _channels = channels;
}

void MemoryNotificationsManager::CancelAllNotifications() {
  if (Ready("CancelAll")) _scheduled.clear();
}

void MemoryNotificationsManager::DismissAllNotifications() {
  if (Ready("DismissAll")) Shown.clear();
}

GameNotification MemoryNotificationsManager::CreateNotification() {
  // The result is ignored: an early call is logged but still gets an empty notification.
  Ready("Create");
  return {};
}

void MemoryNotificationsManager::ScheduleNotification(const GameNotification& notification) {
  if (Ready("Schedule")) _scheduled.push_back(notification);
}

}  // namespace Tamber::Engine
