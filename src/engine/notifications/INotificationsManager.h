#pragma once
// The device's notification service as the game uses it: channels first, then clearing what
// the game scheduled or showed earlier, and scheduling notifications that are delivered at
// their time also while the game is not running.
#include <vector>

#include "engine/notifications/GameNotification.h"
#include "engine/notifications/NotificationChannel.h"

namespace Tamber::Engine {

class INotificationsManager {
 public:
  virtual ~INotificationsManager() = default;

  /// Registers the channels; must come before every other call.
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  /// Nothing scheduled earlier by the game will be delivered.
  virtual void CancelAllNotifications() = 0;
  /// The game's notifications now on show are removed.
  virtual void DismissAllNotifications() = 0;
  /// An empty notification of the device's kind, to fill in and schedule.
  virtual GameNotification CreateNotification() = 0;
  virtual void ScheduleNotification(const GameNotification& notification) = 0;
  /// What is scheduled and not yet cancelled, in scheduling order.
  virtual std::vector<GameNotification> Scheduled() const = 0;
};

}  // namespace Tamber::Engine
