/*
 * Turns a delay and a message into a notification: the manager creates it, this code fills it in
 * and hands it back for scheduling, then logs when it is due.
 */
#include "game/notifications/MobileNotificationsService.h"

#include <ctime>

#include "engine/core/Log.h"

namespace Tamber::MobileNotifications {

namespace {
// The local date and time, as the desktop shows it by default.
std::string LocalDateTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  // The _r form writes into the caller's own tm, not into a buffer shared with other calls.
  localtime_r(&seconds, &local);
  // A four-digit year gives 19 characters and the end mark, which fits in 32.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
}  // namespace

MobileNotificationsService::MobileNotificationsService(const MobileNotificationSettings& settings,
                                                       Engine::INotificationsManager& notificationsManager,
                                                       const Engine::IClock& clock)
    : _settings(settings), _notificationsManager(notificationsManager), _clock(clock) {}

void MobileNotificationsService::ScheduleNotification(int hoursDelay, const MobileNotificationMessageData& message) {
  Engine::GameNotification notification = _notificationsManager.CreateNotification();
  // Exact hours are added: with a delay of 24, a daylight-saving change in between moves the local
  // delivery time by an hour.
  const auto deliveryTime = _clock.Now() + std::chrono::hours(hoursDelay);
  notification.DeliveryTime = deliveryTime;
  notification.Group = _settings.ChannelId;
  notification.Title = message.Title;
  notification.Body = message.Body;
  notification.LargeIcon = LargeIcon;
  notification.SmallIcon = SmallIcon;
  _notificationsManager.ScheduleNotification(notification);
  Engine::Log::Info("[Notifications] Notification register for: " + LocalDateTime(deliveryTime));
}

}  // namespace Tamber::MobileNotifications
