/*
 * Combines the caller's message, the channel id from the settings and the clock's current time
 * into one notification for the manager. The service keeps references only, so the settings,
 * manager and clock must outlive it.
 */
#pragma once
// Schedules one reminder with the notifications manager, a number of hours from now.
#include "engine/core/IClock.h"
#include "engine/notifications/INotificationsManager.h"
#include "game/notifications/MobileNotificationMessageData.h"
#include "game/notifications/MobileNotificationSettings.h"

namespace Tamber::MobileNotifications {

class MobileNotificationsService {
 public:
  // These two icon names go on each reminder, whatever its message.
  static constexpr const char* LargeIcon = "large_0";
  static constexpr const char* SmallIcon = "small_0";

  MobileNotificationsService(const MobileNotificationSettings& settings,
                             Engine::INotificationsManager& notificationsManager, const Engine::IClock& clock);

  void ScheduleNotification(int hoursDelay, const MobileNotificationMessageData& message);

 private:
  const MobileNotificationSettings& _settings;
  Engine::INotificationsManager& _notificationsManager;
  const Engine::IClock& _clock;
};

}  // namespace Tamber::MobileNotifications
