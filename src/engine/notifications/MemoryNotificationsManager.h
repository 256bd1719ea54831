#pragma once
// The notifications manager's in-memory twin: keeps the channels and the schedule, and the
// calls in the order they came, for tests and runs without a device.
#include <string>
#include <vector>

#include "engine/notifications/INotificationsManager.h"

namespace Tamber::Engine {

class MemoryNotificationsManager : public INotificationsManager {
 public:
  void Initialize(const std::vector<NotificationChannel>& channels) override;
  void CancelAllNotifications() override;
  void DismissAllNotifications() override;
  GameNotification CreateNotification() override;
  void ScheduleNotification(const GameNotification& notification) override;
  std::vector<GameNotification> Scheduled() const override { return _scheduled; }

  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  /// "Initialize", "CancelAll", "DismissAll", "Create", "Schedule", in call order.
  const std::vector<std::string>& Calls() const { return _calls; }
  /// Notifications on show (a test may put some there); dismissing empties it.
  std::vector<GameNotification> Shown;

 private:
  bool Ready(const char* call);

  bool _initialized = false;
  std::vector<NotificationChannel> _channels;
  std::vector<GameNotification> _scheduled;
  std::vector<std::string> _calls;
};

}  // namespace Tamber::Engine
