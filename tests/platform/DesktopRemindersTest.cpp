#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/notifications/NotificationSchedule.h"
#include "platform/DesktopNotificationsManager.h"
#include "support/TempDir.h"

using namespace Tamber;
using Platform::DesktopNotificationsManager;
using Arguments = std::vector<std::string>;

namespace {

// Stand-ins for the desktop's programs: each writes its name and arguments, one record per
// run, to calls.log, and succeeds.
class DesktopStandIns {
 public:
  DesktopStandIns() {
    for (const char* name : {"systemctl", "systemd-run", "notify-send", "gdbus"}) {
      const std::filesystem::path program = bin / name;
      std::ofstream(program) << "#!/bin/sh\nprintf '%s\\037' \"${0##*/}\" \"$@\" >> '" << (bin / "calls.log").string()
                             << "'\nprintf '\\n' >> '" << (bin / "calls.log").string() << "'\n";
      ::chmod(program.c_str(), 0755);
    }
  }

  DesktopNotificationsManager::Options Options(bool withServiceManager = true) const {
    DesktopNotificationsManager::ProgramNames programs{(bin / "systemd-run").string(),
                                                       withServiceManager ? (bin / "systemctl").string() : "",
                                                       (bin / "notify-send").string(), (bin / "gdbus").string()};
    if (!withServiceManager) programs.Systemctl = (bin / "no-such-systemctl").string();
    return {data.Path(), true, programs};
  }

  /// Every run so far: the program's name, then its arguments.
  std::vector<Arguments> Calls() const {
    std::vector<Arguments> calls;
    std::ifstream log(bin / "calls.log");
    for (std::string line; std::getline(log, line);) {
      Arguments call;
      std::istringstream fields(line);
      for (std::string field; std::getline(fields, field, '\037');) call.push_back(field);
      calls.push_back(call);
    }
    return calls;
  }

  Tamber::Testing::TempDir bin, data;
};

Engine::GameNotification Hostile() {
  Engine::GameNotification n;
  // Whole seconds: the schedule file keeps no finer time.
  n.DeliveryTime = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) + std::chrono::hours(24);
  n.Group = "default";
  n.Title = "--help $HOME";
  n.Body = "; rm -rf ~ `id`";
  n.LargeIcon = "large_0";
  n.SmallIcon = "small_0";
  return n;
}

}  // namespace

TEST(DesktopReminders, AReminderBecomesAUserTimerWhoseTextsCanNeverBeOptions) {
  DesktopStandIns desktop;
  DesktopNotificationsManager manager(desktop.Options());
  manager.Initialize({{"default", "DefaultNotifications", "General notifications"}});
  manager.CancelAllNotifications();
  manager.ScheduleNotification(Hostile());

  const auto calls = desktop.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], (Arguments{"systemctl", "--user", "--quiet", "show-environment"}));
  EXPECT_EQ(calls[1], (Arguments{"systemctl", "--user", "--quiet", "stop", "--", manager.UnitPrefix() + "*.timer"}));
  const Arguments& timer = calls[2];
  ASSERT_GE(timer.size(), 4u);
  EXPECT_EQ(timer[0], "systemd-run");
  EXPECT_NE(std::find(timer.begin(), timer.end(), "--user"), timer.end());
  // After systemd-run's own "--" comes notify-send with its options, then its own "--" and
  // the two texts, each one argument, dollars kept from systemd's expansion.
  const auto command = std::find(timer.begin(), timer.end(), "--");
  ASSERT_NE(command, timer.end());
  ASSERT_EQ(std::next(command)->substr(std::next(command)->rfind('/') + 1), "notify-send");
  const Arguments tail(timer.end() - 3, timer.end());
  EXPECT_EQ(tail, (Arguments{"--", "--help $$HOME", "; rm -rf ~ `id`"}));
  EXPECT_EQ(Engine::NotificationSchedule::Read(desktop.data.Path()), manager.Scheduled());
}

TEST(DesktopReminders, WithoutAServiceManagerTheScheduleIsKeptAndThatIsSaidOnce) {
  DesktopStandIns desktop;
  Engine::LogCapture log;
  DesktopNotificationsManager manager(desktop.Options(/*withServiceManager=*/false));
  manager.Initialize({{"default", "DefaultNotifications", "General notifications"}});
  manager.CancelAllNotifications();
  manager.DismissAllNotifications();
  manager.ScheduleNotification(Hostile());
  manager.ScheduleNotification(Hostile());

  EXPECT_TRUE(desktop.Calls().empty());
  ASSERT_EQ(log.Infos().size(), 1u);
  EXPECT_NE(log.Infos()[0].find("no desktop timer service"), std::string::npos) << log.Infos()[0];
  EXPECT_EQ(Engine::NotificationSchedule::Read(desktop.data.Path()).size(), 2u);
  // The next start reads the schedule back before clearing it.
  DesktopNotificationsManager next(desktop.Options(false));
  next.Initialize({});
  EXPECT_EQ(next.Scheduled().size(), 2u);
}

TEST(DesktopReminders, DismissingClosesOnlyTheShownIdsItRecorded) {
  DesktopStandIns desktop;
  desktop.data.Write(DesktopNotificationsManager::ShownIdsFile, "17\n--help\n12345678901\n4\n");
  DesktopNotificationsManager manager(desktop.Options());
  manager.Initialize({});
  manager.DismissAllNotifications();
  std::vector<std::string> closed;
  for (const Arguments& call : desktop.Calls())
    if (call[0] == "gdbus") closed.push_back(call.back());
  EXPECT_EQ(closed, (std::vector<std::string>{"17", "4"}));
  EXPECT_FALSE(std::filesystem::exists(desktop.data / DesktopNotificationsManager::ShownIdsFile));
}

TEST(DesktopReminders, TheProgramListsOnlyTheRemindersOfItsLastStart) {
  Tamber::Testing::TempDir data;
  const std::string program = std::string("'") + ZEMROLD_BINARY + "' --data-dir '" + data.Path().string() + "'";
  for (int start = 0; start < 2; ++start)
    ASSERT_EQ(std::system((program + " --headless --frames 1 >/dev/null 2>&1").c_str()), 0);
  FILE* out = ::popen((program + " --reminders 2>/dev/null").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::vector<std::string> lines;
  char line[512];
  while (std::fgets(line, sizeof line, out)) lines.emplace_back(line);
  EXPECT_EQ(::pclose(out), 0);
  const auto kept = Engine::NotificationSchedule::Read(data.Path());
  ASSERT_EQ(lines.size(), 3u) << "the shipped settings hold three reminders";
  EXPECT_EQ(kept.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find("\t" + kept[i].Title + "\t" + kept[i].Body), std::string::npos) << lines[i];
}

TEST(DesktopReminders, TheRunningGameClearsWhatAKilledWriteOfTheScheduleLeft) {
  DesktopStandIns desktop;
  desktop.data.Write("reminders.json.tmp-77-0", "{");
  DesktopNotificationsManager manager(desktop.Options(false));
  manager.Initialize({});
  EXPECT_FALSE(std::filesystem::exists(desktop.data / "reminders.json.tmp-77-0"));
}
