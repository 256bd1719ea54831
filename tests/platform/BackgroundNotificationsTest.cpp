/*
 * Holds the desktop side still while the background wrapper is given calls, to show that the
 * caller never waits and that nothing is lost or reordered. The fake desktop makes each recorded
 * call wait on a condition variable until the test lets go, then notes its text and its thread.
 * The tests hand over calls while it is held, release it, and compare what arrived with what was
 * asked. One waits by asking for the scheduled list, the other by destroying the wrapper.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/BackgroundNotifications.h"

using namespace Tamber;

namespace {

// A desktop that takes as long as the test holds it: each call waits until it is let go. It
// notes what it was asked, in order, and on which thread.
class HeldDesktop : public Engine::INotificationsManager {
 public:
  void LetGo() {
    std::lock_guard lock(_mutex);
    _held = false;
    _letGo.notify_all();
  }
  std::vector<std::string> Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
  }
  std::optional<std::thread::id> Thread() const {
    std::lock_guard lock(_mutex);
    return _thread;
  }

  void Initialize(const std::vector<Engine::NotificationChannel>&) override { Call("initialize"); }
  void CancelAllNotifications() override {
    Call("cancel");
    _scheduled.clear();
  }
  void DismissAllNotifications() override { Call("dismiss"); }
  Engine::GameNotification CreateNotification() override { return {}; }
  void ScheduleNotification(const Engine::GameNotification& notification) override {
    Call("schedule " + notification.Title);
    _scheduled.push_back(notification);
  }
  // Does not go through Call, so it is neither held nor noted, and the expected call lists have no
  // entry for it.
  std::vector<Engine::GameNotification> Scheduled() const override { return _scheduled; }

 private:
  // The wait gives up the mutex, so LetGo and Calls can take it while a call is held. A call is
  // noted after the wait, which is why the list stays empty until then. Once let go, the desktop
  // stays open and later calls pass straight through.
  void Call(std::string what) {
    std::unique_lock lock(_mutex);
    _letGo.wait(lock, [this] { return !_held; });
    _calls.push_back(std::move(what));
    _thread = std::this_thread::get_id();
  }

  mutable std::mutex _mutex;
  std::condition_variable _letGo;
  bool _held = true;
  std::vector<std::string> _calls;
  std::optional<std::thread::id> _thread;
  std::vector<Engine::GameNotification> _scheduled;
};

Engine::GameNotification Titled(std::string title) {
  Engine::GameNotification notification;
  notification.Title = std::move(title);
  return notification;
}

}  // namespace

TEST(BackgroundNotifications, TheGamesCallsReturnAtOnceAndReachTheDesktopInTheirOrderOnAThreadOfTheirOwn) {
  // Declared before the wrapper and so destroyed after it: calls may still arrive while the
  // wrapper is being destroyed.
  HeldDesktop desktop;
  Platform::BackgroundNotifications reminders(desktop);
  // The desktop answers nothing until let go: had any call waited for it, this would hang.
  reminders.Initialize({});
  reminders.CancelAllNotifications();
  reminders.ScheduleNotification(Titled("tomorrow"));
  reminders.ScheduleNotification(Titled("in three days"));
  reminders.DismissAllNotifications();
  EXPECT_TRUE(desktop.Calls().empty());

  desktop.LetGo();
  // What is scheduled is answered after every call before it.
  const std::vector<Engine::GameNotification> scheduled = reminders.Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].Title, "tomorrow");
  EXPECT_EQ(scheduled[1].Title, "in three days");
  EXPECT_EQ(desktop.Calls(),
            (std::vector<std::string>{"initialize", "cancel", "schedule tomorrow", "schedule in three days", "dismiss"}));
  // An empty optional would also differ from this thread's id, but the list checked above shows
  // that calls were noted, and each of them set the id.
  EXPECT_NE(desktop.Thread(), std::this_thread::get_id());
}

TEST(BackgroundNotifications, TheEndWaitsForTheRemindersHandedOverSoThatAQuitLosesNone) {
  HeldDesktop desktop;
  std::thread later;
  {
    Platform::BackgroundNotifications reminders(desktop);
    reminders.Initialize({});
    reminders.ScheduleNotification(Titled("tomorrow"));
    later = std::thread([&desktop] {
      // Gives the block below time to end first, so that the wrapper is normally being destroyed
      // while the desktop is still held.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      desktop.LetGo();
    });
  }
  // Read without any further wait: both calls must have arrived by the time the wrapper is gone.
  EXPECT_EQ(desktop.Calls(), (std::vector<std::string>{"initialize", "schedule tomorrow"}));
  later.join();
}
