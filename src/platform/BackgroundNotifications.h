#pragma once
// The desktop's reminders beside the frames. Handing a reminder to the desktop writes files
// that must reach the disk and runs the service manager, tens of milliseconds a call, and the
// game schedules its reminders while it starts and as it goes to the background. Here every
// call is handed to one thread of its own and returns at once; the calls run there in the
// order they were made. What is scheduled is answered once everything handed over is done,
// and the end waits for the last call, so no reminder is lost to a quit. A build without
// threads makes each call at once.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/notifications/INotificationsManager.h"

namespace Tamber::Platform {

class BackgroundNotifications : public Engine::INotificationsManager {
 public:
  /// `desktop` is used from the thread only, and must outlive this.
  explicit BackgroundNotifications(Engine::INotificationsManager& desktop);
  ~BackgroundNotifications() override;  ///< finishes every call handed over, then stops
  BackgroundNotifications(const BackgroundNotifications&) = delete;
  BackgroundNotifications& operator=(const BackgroundNotifications&) = delete;

  void Initialize(const std::vector<Engine::NotificationChannel>& channels) override;
  void CancelAllNotifications() override;
  void DismissAllNotifications() override;
  /// Made at once: an empty value of the desktop's kind, which no queued call changes.
  Engine::GameNotification CreateNotification() override { return _desktop.CreateNotification(); }
  void ScheduleNotification(const Engine::GameNotification& notification) override;
  /// Waits for the calls handed over before it.
  std::vector<Engine::GameNotification> Scheduled() const override;

  /// Returns once every call handed over has run.
  void Finish() const;

 private:
  void Hand(std::function<void()> call);
  void Run();

  Engine::INotificationsManager& _desktop;
  mutable std::mutex _mutex;
  mutable std::condition_variable _wake, _idle;
  std::deque<std::function<void()>> _calls;
  bool _running = false;  // a call is under way on the thread
  bool _stop = false;
  std::thread _thread;  // last: starts once everything above exists
};

}  // namespace Tamber::Platform
