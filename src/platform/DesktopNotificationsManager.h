#pragma once
// Reminders on a Linux desktop. Each scheduled notification becomes a timer and a service of
// our own in the player's systemd configuration (`~/.config/systemd/user`): the timer has an
// absolute calendar time and `Persistent=true`, so the reminder comes at its time whether
// or not the game is running, after a logout and after a reboot (at the next login when the
// machine was off). The service runs `notify-send` with the game's icon. Every start clears
// the units of the last one and writes its own anew. The schedule itself is also kept in the
// data folder (`NotificationSchedule`), for the next start and for `zemrold --reminders`.
//
// Outside programs run from argument lists through the runner (`ProcessRunner` unless a test
// gives its own), never through a shell; in a unit every text is quoted and escaped for
// systemd, so no title can become an option, a specifier or a second command. Where the
// per-user service manager is missing (containers, CI) that is said once in the log and
// only the schedule is kept. Units are named after the data folder, so two folders (a
// test's and the player's) never clear each other's reminders.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/notifications/INotificationsManager.h"

namespace Tamber::Platform {

class DesktopNotificationsManager : public Engine::INotificationsManager {
 public:
  struct ProgramNames {
    std::string Systemctl = "systemctl";
    std::string NotifySend = "notify-send";
    std::string Gdbus = "gdbus";
  };
  /// Runs a program from its argument list; its exit status, or a ProcessRunner failure value.
  using Runner = std::function<int(const std::vector<std::string>& arguments)>;

  struct Options {
    std::filesystem::path DataDirectory;
    /// False keeps the schedule only, without desktop timers (headless runs and tools).
    bool Deliver = true;
    ProgramNames Programs{};
    /// Where the units go; empty: the player's own (see UserUnitFolder).
    std::filesystem::path UnitFolder{};
    /// Holds the icons the game names: "large_0" is zemrold-256.png, "small_0" zemrold-64.png.
    std::filesystem::path IconFolder{};
    /// Empty: ProcessRunner::Run.
    Runner Run{};
  };

  static constexpr const char* ShownIdsFile = "reminders-shown.txt";

  /// `$XDG_CONFIG_HOME/systemd/user`, else `~/.config/systemd/user`; empty without a home.
  static std::filesystem::path UserUnitFolder();
  /// Whether the player's per-user service manager has its socket in `$XDG_RUNTIME_DIR`.
  /// Asked before the first systemctl when the commands run as real programs.
  static bool UserServiceManagerListens();

  explicit DesktopNotificationsManager(Options options);

  void Initialize(const std::vector<Engine::NotificationChannel>& channels) override;
  void CancelAllNotifications() override;
  void DismissAllNotifications() override;
  Engine::GameNotification CreateNotification() override { return {}; }
  void ScheduleNotification(const Engine::GameNotification& notification) override;
  std::vector<Engine::GameNotification> Scheduled() const override { return _scheduled; }

  /// The prefix of this data folder's units ("zemrold-reminder-<hash>-").
  const std::string& UnitPrefix() const { return _unitPrefix; }
  /// The icon file a notification shows for an icon name; the name itself when none is shipped.
  std::string IconPath(const std::string& iconName) const;

 private:
  bool Ready(const char* call) const;
  bool DesktopAvailable();
  void Unavailable(const std::string& why);
  void SaveSchedule();
  int Systemctl(std::vector<std::string> arguments);
  bool WriteUnits(const Engine::GameNotification& notification, const std::string& name, bool withTimer);
  void RemoveUnits();

  Options _options;
  std::string _unitPrefix;
  std::string _notifySend;  // its full path, for the service's command line
  bool _initialized = false;
  bool _checked = false;
  bool (*_askServiceManager)() = nullptr;  // none when a test answers for the programs
  bool _available = false;
  std::vector<Engine::NotificationChannel> _channels;
  std::vector<Engine::GameNotification> _scheduled;
};

}  // namespace Tamber::Platform
