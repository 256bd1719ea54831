/*
 * Tests how DesktopNotificationsManager turns reminders into systemd user units, keeps its
 * schedule file and closes notifications already shown. Most tests build a Desktop, whose
 * temporary folders and recording runner take the place of the real session, then read back the
 * unit files, the recorded commands and the schedule. A second manager on the same Desktop plays
 * the next start of the game, since the state passes through the folders. Two tests go without it:
 * one runs the real program, the other changes XDG_RUNTIME_DIR for the whole process.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/notifications/NotificationSchedule.h"
#include "platform/DesktopNotificationsManager.h"
#include "platform/ProcessRunner.h"
#include "support/TempDir.h"

using namespace Tamber;
using Platform::DesktopNotificationsManager;
using Arguments = std::vector<std::string>;

namespace {

// The desktop as the manager sees it: a runner that records every command and answers as a
// working per-user service manager would (or as a machine without one), a notify-send that
// exists, a unit folder and an icon folder of the test's own.
class Desktop {
 public:
  explicit Desktop(bool withServiceManager = true) : _withServiceManager(withServiceManager) {
    std::ofstream(bin / "notify-send") << "#!/bin/sh\n";
    ::chmod((bin / "notify-send").c_str(), 0755);
    icons.Write("zemrold-256.png", "png");
  }

  DesktopNotificationsManager::Options Options() {
    DesktopNotificationsManager::Options options;
    options.DataDirectory = data.Path();
    options.Programs.Systemctl = "systemctl";
    options.Programs.NotifySend = (bin / "notify-send").string();
    options.Programs.Gdbus = "gdbus";
    options.UnitFolder = units.Path();
    options.IconFolder = icons.Path();
    // The runner keeps a pointer to this Desktop, so the Desktop must outlive the managers made
    // from these options and must not be moved. Exit code 0 makes a command count as done;
    // NotStarted answers as if the program could not be launched at all.
    options.Run = [this](const Arguments& arguments) {
      calls.push_back(arguments);
      return _withServiceManager ? 0 : Platform::ProcessRunner::NotStarted;
    };
    return options;
  }
  /// The systemctl commands after "systemctl --user --quiet".
  std::vector<Arguments> Systemctl() const {
    // The first three words are the same fixed prefix, so they are cut off to keep the expected
    // lists short. A call with nothing after them is left out.
    std::vector<Arguments> commands;
    for (const Arguments& call : calls)
      if (call.size() > 3 && call[0] == "systemctl") commands.emplace_back(call.begin() + 3, call.end());
    return commands;
  }

  Tamber::Testing::TempDir bin, data, units, icons;
  std::vector<Arguments> calls;

 private:
  bool _withServiceManager;
};

// Due at `unixSeconds`, or now when that is 0. Whole seconds: the schedule file keeps no finer time.
Engine::GameNotification Reminder(std::int64_t unixSeconds, std::string title = "Come back!") {
  Engine::GameNotification n;
  // Rounding down also keeps a reminder for now from landing in the future, where it would need a
  // timer.
  n.DeliveryTime = unixSeconds ? std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds))
                               : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  n.Group = "default";
  n.Title = std::move(title);
  // Shell syntax in the body shows that it reaches the command as plain text.
  n.Body = "; rm -rf ~ `id`";
  n.LargeIcon = "large_0";
  n.SmallIcon = "small_0";
  return n;
}

// Returns the whole "key=value" line, or an empty string when the key is absent. The leading
// newline in the search keeps a key from matching in the middle of a line, so the very first line
// of a text is not found. In "[Timer]\nPersistent=true\n" the match is at 7 and the next newline
// at 23, which gives the 15 characters from 8.
std::string Line(const std::string& text, const std::string& key) {
  const std::size_t at = text.find("\n" + key + "=");
  return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

}  // namespace

TEST(DesktopReminders, EachReminderIsATimerAndAServiceOfOurOwnThatOutliveARebootAndAreWrittenAnewAtEachStart) {
  Desktop desktop;
  const Engine::NotificationChannel channel{"default", "DefaultNotifications", "General notifications"};
  DesktopNotificationsManager first(desktop.Options());
  first.Initialize({channel});
  first.CancelAllNotifications();
  // 4102542245 is 2100-01-02 03:04:05 UTC, far enough ahead to stay a timer. The title mixes what
  // could go wrong in a unit file: a leading option, a variable, quotes, a specifier and a line
  // break.
  first.ScheduleNotification(Reminder(4102542245, "--help $HOME \"%n\"\nnext"));
  first.ScheduleNotification(Reminder(0));  // due now: shown once, no timer

  const std::string unit = first.UnitPrefix();
  EXPECT_EQ(desktop.units.Names(),
            (std::vector<std::string>{unit + "0.service", unit + "0.timer", unit + "1.service"}));
  const std::string timer = *desktop.units.Read(unit + "0.timer");
  EXPECT_EQ(Line(timer, "OnCalendar"), "OnCalendar=2100-01-02 03:04:05 UTC");
  EXPECT_EQ(Line(timer, "Persistent"), "Persistent=true");
  EXPECT_EQ(Line(timer, "WantedBy"), "WantedBy=timers.target");
  // One command, every text one quoted word with systemd's escapes: no option, specifier,
  // variable or second command can come of a title.
  EXPECT_EQ(Line(*desktop.units.Read(unit + "0.service"), "ExecStart"),
            "ExecStart=\"" + (desktop.bin / "notify-send").string() +
                "\" --print-id --app-name=Zemrold \"--category=default\" \"--icon=" +
                (desktop.icons / "zemrold-256.png").string() +
                "\" -- \"--help $$HOME \\\"%%n\\\"\\nnext\" \"; rm -rf ~ `id`\"");
  // The order matters: old timers stop before new units are written, and systemd has to reload
  // after each write before it can enable or start the new unit. The reminder due now is started
  // directly, with --no-block so that the game does not wait for it.
  EXPECT_EQ(desktop.Systemctl(), (std::vector<Arguments>{{"show-environment"},
                                                         {"stop", "--", unit + "*.timer"},
                                                         {"daemon-reload"},
                                                         {"enable", "--now", "--", unit + "0.timer"},
                                                         {"daemon-reload"},
                                                         {"start", "--no-block", "--", unit + "1.service"}}));

  // The next start clears them all and writes its own.
  desktop.calls.clear();
  // It shares the data and unit folders with the first manager, so it must arrive at the same unit
  // prefix to find the old units. Numbering starts again at 0 once they are cleared.
  DesktopNotificationsManager next(desktop.Options());
  next.Initialize({channel});
  next.CancelAllNotifications();
  next.ScheduleNotification(Reminder(4102628645));
  EXPECT_EQ(desktop.units.Names(), (std::vector<std::string>{unit + "0.service", unit + "0.timer"}));
  // 4102628645 is 86400 seconds after the first reminder's time, so a timer left over from the
  // first start would show the wrong day here.
  EXPECT_EQ(Line(*desktop.units.Read(unit + "0.timer"), "OnCalendar"), "OnCalendar=2100-01-03 03:04:05 UTC");
  const auto commands = desktop.Systemctl();
  // Stops the test before commands[2] is read from a list that is too short.
  ASSERT_GE(commands.size(), 3u);
  // Only unit 0 had a timer to disable; unit 1 was a service alone.
  EXPECT_EQ(commands[2], (Arguments{"disable", "--now", "--", unit + "0.timer"}));
  EXPECT_EQ(Engine::NotificationSchedule::Read(desktop.data.Path()), next.Scheduled());
}

TEST(DesktopReminders, WithoutAServiceManagerTheScheduleIsKeptAndThatIsSaidOnce) {
  Desktop desktop(/*withServiceManager=*/false);
  Engine::LogCapture log;
  DesktopNotificationsManager manager(desktop.Options());
  manager.Initialize({{"default", "DefaultNotifications", "General notifications"}});
  manager.CancelAllNotifications();
  manager.DismissAllNotifications();
  manager.ScheduleNotification(Reminder(4102542245));
  manager.ScheduleNotification(Reminder(4102628645));

  // Cancelling, dismissing and scheduling twice add no further command once the first one could
  // not be started.
  EXPECT_EQ(desktop.calls.size(), 1u) << "only the question whether there is one";
  EXPECT_TRUE(desktop.units.Names().empty());
  ASSERT_EQ(log.Infos().size(), 1u);
  EXPECT_NE(log.Infos()[0].find("no desktop timer service"), std::string::npos) << log.Infos()[0];
  EXPECT_EQ(Engine::NotificationSchedule::Read(desktop.data.Path()).size(), 2u);
  // The next start reads the schedule back before clearing it.
  DesktopNotificationsManager next(desktop.Options());
  // The schedule comes from the file in the data folder, so it is there without any channel and
  // before anything is scheduled.
  next.Initialize({});
  EXPECT_EQ(next.Scheduled().size(), 2u);
}

TEST(DesktopReminders, DismissingClosesOnlyTheShownIdsItRecorded) {
  Desktop desktop;
  // Of the four lines only 17 and 4 can be notification ids: one is an option in disguise, and
  // 12345678901 does not fit in 32 bits.
  desktop.data.Write(DesktopNotificationsManager::ShownIdsFile, "17\n--help\n12345678901\n4\n");
  DesktopNotificationsManager manager(desktop.Options());
  manager.Initialize({});
  manager.DismissAllNotifications();
  std::vector<std::string> closed;
  // The id is the last argument of a gdbus call, so the list shows which ones were closed and in
  // what order.
  for (const Arguments& call : desktop.calls)
    if (call[0] == "gdbus") closed.push_back(call.back());
  EXPECT_EQ(closed, (std::vector<std::string>{"17", "4"}));
  EXPECT_FALSE(std::filesystem::exists(desktop.data / DesktopNotificationsManager::ShownIdsFile));
}

TEST(DesktopReminders, TheProgramListsOnlyTheRemindersOfItsLastStart) {
  Tamber::Testing::TempDir data;
  // The single quotes let the shell take a path with spaces as one word.
  const std::string program = std::string("'") + ZEMROLD_BINARY + "' --data-dir '" + data.Path().string() + "'";
  // Two starts on one data folder: if the second added to the first instead of replacing it, six
  // reminders would be listed below.
  for (int start = 0; start < 2; ++start)
    ASSERT_EQ(std::system((program + " --headless --frames 1 >/dev/null 2>&1").c_str()), 0);
  FILE* out = ::popen((program + " --reminders 2>/dev/null").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::vector<std::string> lines;
  char line[512];
  while (std::fgets(line, sizeof line, out)) lines.emplace_back(line);
  // pclose waits for the program and returns its exit status, so 0 means that it ran and ended
  // well.
  EXPECT_EQ(::pclose(out), 0);
  const auto kept = Engine::NotificationSchedule::Read(data.Path());
  ASSERT_EQ(lines.size(), 3u) << "the shipped settings hold three reminders";
  EXPECT_EQ(kept.size(), 3u);
  // Title and body stand between tabs, and line i must belong to entry i, so the listing keeps the
  // order of the file.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find("\t" + kept[i].Title + "\t" + kept[i].Body), std::string::npos) << lines[i];
}

TEST(DesktopReminders, TheRunningGameClearsWhatAKilledWriteOfTheScheduleLeft) {
  Desktop desktop(/*withServiceManager=*/false);
  // A temporary file with half-written JSON, as a process that died before finishing its write
  // would leave it.
  desktop.data.Write("reminders.json.tmp-77-0", "{");
  DesktopNotificationsManager manager(desktop.Options());
  manager.Initialize({});
  EXPECT_FALSE(std::filesystem::exists(desktop.data / "reminders.json.tmp-77-0"));
}

TEST(DesktopReminders, TheServiceManagerIsAskedOnlyWhereItsSocketListens) {
  Tamber::Testing::TempDir runtime;
  const char* was = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because setenv may invalidate the pointer from getenv. After this, was
  // only tells whether the variable was set.
  const std::string kept = was ? was : "";
  const auto listens = [&](const char* folder) {
    if (folder)
      ::setenv("XDG_RUNTIME_DIR", folder, 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    return DesktopNotificationsManager::UserServiceManagerListens();
  };
  EXPECT_FALSE(listens(nullptr)) << "no session folder";
  EXPECT_FALSE(listens(runtime.Path().c_str())) << "a session folder without the manager";
  std::filesystem::create_directories(runtime.Path() / "systemd");
  std::ofstream(runtime.Path() / "systemd" / "private") << "not a socket";
  EXPECT_FALSE(listens(runtime.Path().c_str())) << "a plain file in its place";
  // bind fails on a path that already exists, so the plain file has to go first.
  std::filesystem::remove(runtime.Path() / "systemd" / "private");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (runtime.Path() / "systemd" / "private").string();
  // sun_path is a small fixed array and strcpy checks no length, so a long temporary path must
  // stop the test here.
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, path.c_str());
  // bind alone creates the socket file. Nothing calls listen, so the check has to be content with
  // a bound socket.
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_TRUE(listens(runtime.Path().c_str()));
  ::close(socket);
  // Called only to put the variable back as it was, set or unset, for the tests that follow in
  // this process.
  listens(was ? kept.c_str() : nullptr);
}
