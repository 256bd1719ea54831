#pragma once
// Reminders on a Linux desktop. Each scheduled notification becomes a transient timer of the
// player's own systemd instance (`systemd-run --user --on-calendar`), which runs
// `notify-send` at the delivery time whether or not the game is running, as long as the
// player's session lasts. The schedule itself is kept in the data folder
// (`NotificationSchedule`), so it is known to the next start and to `zemrold --reminders`.
//
// Outside programs run from argument lists (`ProcessRunner`), never through a shell; texts
// come after "--", so no title can become an option. Where the per-user service manager
// is missing (containers, CI) that is said once in the log and only the schedule is kept.
// Timers are named after the data folder, so two folders (a test's and the player's) never
// cancel each other's reminders.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/notifications/INotificationsManager.h"

namespace Tamber::Platform {

class DesktopNotificationsManager : public Engine::INotificationsManager {
 public:
  struct ProgramNames {
    std::string SystemdRun = "systemd-run";
    std::string Systemctl = "systemctl";
    std::string NotifySend = "notify-send";
    std::string Gdbus = "gdbus";
  };
  struct Options {
    std::filesystem::path DataDirectory;
    /// False keeps the schedule only, without desktop timers (headless runs and tools).
    bool Deliver = true;
    ProgramNames Programs{};
  };

  static constexpr const char* ShownIdsFile = "reminders-shown.txt";

  explicit DesktopNotificationsManager(Options options);

  void Initialize(const std::vector<Engine::NotificationChannel>& channels) override;
  void CancelAllNotifications() override;
  void DismissAllNotifications() override;
  Engine::GameNotification CreateNotification() override { return {}; }
  void ScheduleNotification(const Engine::GameNotification& notification) override;
  std::vector<Engine::GameNotification> Scheduled() const override { return _scheduled; }

  /// The prefix of this data folder's timer units ("zemrold-reminder-<hash>-").
  const std::string& UnitPrefix() const { return _unitPrefix; }

 private:
  bool Ready(const char* call) const;
  bool DesktopAvailable();
  void Unavailable(const std::string& why);
  void SaveSchedule();
  std::vector<std::string> TimerCommand(const Engine::GameNotification& notification, std::size_t index) const;

  Options _options;
  std::string _unitPrefix;
  bool _initialized = false;
  bool _checked = false;
  bool _available = false;
  std::vector<Engine::NotificationChannel> _channels;
  std::vector<Engine::GameNotification> _scheduled;
};

}  // namespace Tamber::Platform
