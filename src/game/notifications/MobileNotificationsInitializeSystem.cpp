/*
 * Resets the game's reminders at start-up in a fixed order: the channel goes to the manager,
 * pending and visible notifications are removed, and the configured list is passed one entry at a
 * time to the scheduling service.
 */
#include "game/notifications/MobileNotificationsInitializeSystem.h"

namespace Tamber::MobileNotifications {

MobileNotificationsInitializeSystem::MobileNotificationsInitializeSystem(
    const MobileNotificationSettings& settings, MobileNotificationsService& notificationsService,
    Engine::INotificationsManager& notificationsManager)
    : _settings(settings), _notificationsService(notificationsService), _notificationsManager(notificationsManager) {}

void MobileNotificationsInitializeSystem::Initialize() {
  const Engine::NotificationChannel channel{_settings.ChannelId, ChannelName, ChannelDescription};
  _notificationsManager.Initialize({channel});
  // Clearing comes before the loop, since afterwards it would take the new reminders with it.
  _notificationsManager.CancelAllNotifications();
  _notificationsManager.DismissAllNotifications();
  for (const DefaultNotification& notification : _settings.DefaultNotifications)
    _notificationsService.ScheduleNotification(notification.DelayInHours, notification.Message);
}

}  // namespace Tamber::MobileNotifications
