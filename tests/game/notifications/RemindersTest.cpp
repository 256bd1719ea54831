/*
 * Starts the reminders against an in-memory notifications manager and a clock set by hand, then
 * checks what is registered, cleared and scheduled. The manager stands for the device and outlives
 * each start, while the context that holds the bindings is built anew. This lets the second test
 * start twice on one device and see that the earlier reminders are replaced.
 */
#include <gtest/gtest.h>

#include "engine/context/Context.h"
#include "engine/core/Log.h"
#include "engine/notifications/MemoryNotificationsManager.h"
#include "game/notifications/MobileNotificationsInstaller.h"
#include "support/ManualClock.h"

using namespace Tamber;
using namespace Tamber::MobileNotifications;
using std::chrono::hours;

namespace {

// The body is the title with an exclamation mark, so swapping the two would show. The delay is in
// hours.
DefaultNotification Reminder(const char* title, int delay) { return {{title, std::string(title) + "!"}, delay}; }

// One start of the game: the reminders' bindings composed and initialised on the device's
// manager, as the scene does it.
void Start(Engine::INotificationsManager& device, const Engine::IClock& clock, MobileNotificationSettings settings) {
  Engine::Context app("app");
  app.BindInstance(clock);
  // The caller owns the device, and what it holds remains after this context is gone at the end of
  // the function.
  app.BindInstance(device);
  MobileNotificationsInstaller(std::move(settings)).InstallBindings(app);
  // Initialising comes after composing, once the bindings are complete.
  app.Compose();
  app.Initialize();
}

}  // namespace

TEST(Reminders, EachStartRegistersTheChannelClearsWhatWasThereAndSchedulesTheListInOrder) {
  const struct {
    const char* name;
    // The titles tell reminders apart, so their order can be checked even when two are due at the
    // same moment.
    std::vector<DefaultNotification> list;
    std::vector<hours> delays;  // of what is scheduled, in order
  } cases[] = {
      {"none", {}, {}},
      {"a day, then three", {Reminder("a", 24), Reminder("b", 72)}, {hours(24), hours(72)}},
      {"two at one moment", {Reminder("a", 5), Reminder("b", 5)}, {hours(5), hours(5)}},
      {"now", {Reminder("a", 0)}, {hours(0)}},
  };
  for (const auto& c : cases) {
    Testing::ManualClock clock;
    Engine::MemoryNotificationsManager device;
    // Something already on show, so that an empty list afterwards proves it was dismissed.
    device.Shown.push_back({});
    Engine::LogCapture log;
    Start(device, clock, {"reminders", c.list});

    ASSERT_EQ(device.Channels().size(), 1u) << c.name;
    EXPECT_EQ(device.Channels()[0].Id, "reminders");
    EXPECT_EQ(device.Channels()[0].Name, "DefaultNotifications");
    EXPECT_EQ(device.Channels()[0].Description, "General notifications");
    EXPECT_TRUE(device.Shown.empty()) << c.name << ": what was on show is dismissed";
    // Clearing has to come before scheduling, or it would remove the new reminders. For two
    // reminders the full list is these three calls, then Create, Schedule, Create, Schedule.
    std::vector<std::string> calls{"Initialize", "CancelAll", "DismissAll"};
    for (std::size_t i = 0; i < c.list.size(); ++i) calls.insert(calls.end(), {"Create", "Schedule"});
    EXPECT_EQ(device.Calls(), calls) << c.name;

    const auto scheduled = device.Scheduled();
    ASSERT_EQ(scheduled.size(), c.delays.size()) << c.name;
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
      // The clock stands still during the start, so delivery times can be compared exactly.
      const Engine::GameNotification expected{clock.Now() + c.delays[i], "reminders", c.list[i].Message.Title,
                                              c.list[i].Message.Body,    "large_0",   "small_0"};
      EXPECT_EQ(scheduled[i], expected) << c.name << " #" << i;
    }
    ASSERT_EQ(log.Infos().size(), c.list.size()) << c.name;
    for (const std::string& line : log.Infos())
      EXPECT_EQ(line.rfind("[Notifications] Notification register for: ", 0), 0u);
  }
}

// The first start leaves reminders due after 24 and 72 hours. Forty minutes later they are still
// pending, so without the clearing there would be four; the two that remain count from the second
// start.
TEST(Reminders, ASecondStartWithinTheHourLeavesOnlyItsOwnReminders) {
  Testing::ManualClock clock;
  Engine::MemoryNotificationsManager device;
  const MobileNotificationSettings settings{"default", {Reminder("a", 24), Reminder("b", 72)}};
  Start(device, clock, settings);
  clock.Advance(std::chrono::minutes(40));
  Start(device, clock, settings);
  const auto scheduled = device.Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].DeliveryTime, clock.Now() + hours(24));
  EXPECT_EQ(scheduled[1].DeliveryTime, clock.Now() + hours(72));
}
