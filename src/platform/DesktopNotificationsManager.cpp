#include "platform/DesktopNotificationsManager.h"

#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/notifications/NotificationSchedule.h"
#include "engine/storage/AtomicFile.h"
#include "platform/ProcessRunner.h"

namespace Tamber::Platform {

using Engine::GameNotification;
using Engine::Log;

namespace {

std::string Hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = digits[value & 0xF];
  return text;
}

std::string FolderTag(const std::filesystem::path& directory) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(directory), error);
  std::uint64_t hash = 1469598103934665603ull;
  for (char c : (error ? directory : absolute).string())
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return Hex(hash);
}

// systemd expands "$NAME" in the commands of its units: "$$" keeps a dollar a dollar.
std::string ForSystemd(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    escaped += c;
    if (c == '$') escaped += '$';
  }
  return escaped;
}

std::string UtcCalendar(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// A path systemd takes as it is in "append:PATH": absolute, printable, no specifiers.
bool PlainPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F || c == '%' || c == '\\') return false;
  return true;
}

bool IsNotificationId(const std::string& line) {
  if (line.empty() || line.size() > 10) return false;
  for (char c : line)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

DesktopNotificationsManager::DesktopNotificationsManager(Options options)
    : _options(std::move(options)), _unitPrefix("zemrold-reminder-" + FolderTag(_options.DataDirectory) + "-") {
  if (!_options.Deliver)
    Log::Info("[Notifications] reminders are kept in " +
              (_options.DataDirectory / Engine::NotificationSchedule::FileName).string() +
              " and not handed to the desktop in this run");
}

bool DesktopNotificationsManager::Ready(const char* call) const {
  if (!_initialized) Log::Error(std::string("[Notifications] ") + call + " before the manager was initialised");
  return _initialized;
}

void DesktopNotificationsManager::Initialize(const std::vector<Engine::NotificationChannel>& channels) {
  // The desktop has no channels of its own: the channel is the notification's category.
  _channels = channels;
  _initialized = true;
  // Writes a kill cut short leave temporary files; the running game owns the folder.
  Engine::AtomicFile::RemoveLeftovers(_options.DataDirectory / Engine::NotificationSchedule::FileName);
  _scheduled = Engine::NotificationSchedule::Read(_options.DataDirectory);
}

void DesktopNotificationsManager::Unavailable(const std::string& why) {
  _available = false;
  Log::Info("[Notifications] no desktop timer service (" + why + "); reminders are kept in " +
            (_options.DataDirectory / Engine::NotificationSchedule::FileName).string() + " but not shown");
}

bool DesktopNotificationsManager::DesktopAvailable() {
  if (!_options.Deliver) return false;
  if (_checked) return _available;
  _checked = true;
  _available = true;
  const int status = ProcessRunner::Run({_options.Programs.Systemctl, "--user", "--quiet", "show-environment"});
  if (status == ProcessRunner::NotStarted) {
    Unavailable(_options.Programs.Systemctl + " not found");
  } else if (status != 0) {
    Unavailable("the per-user service manager does not answer");
  } else if (ProcessRunner::Find(_options.Programs.SystemdRun).empty()) {
    Unavailable(_options.Programs.SystemdRun + " not found");
  }
  return _available;
}

void DesktopNotificationsManager::SaveSchedule() {
  try {
    Engine::NotificationSchedule::Write(_options.DataDirectory, _scheduled);
  } catch (const std::exception& e) {
    Log::Error(std::string("[Notifications] the schedule is not kept: ") + e.what());
  }
}

void DesktopNotificationsManager::CancelAllNotifications() {
  if (!Ready("CancelAllNotifications")) return;
  _scheduled.clear();
  SaveSchedule();
  if (!DesktopAvailable()) return;
  // The pattern goes to systemctl as it is (no shell), which matches it against its units.
  ProcessRunner::Run({_options.Programs.Systemctl, "--user", "--quiet", "stop", "--", _unitPrefix + "*.timer"});
}

void DesktopNotificationsManager::DismissAllNotifications() {
  if (!Ready("DismissAllNotifications") || !DesktopAvailable()) return;
  const std::filesystem::path file = _options.DataDirectory / ShownIdsFile;
  std::ifstream shown(file);
  std::string line;
  while (std::getline(shown, line)) {
    if (!IsNotificationId(line)) continue;
    ProcessRunner::Run({_options.Programs.Gdbus, "call", "--session", "--dest=org.freedesktop.Notifications",
                        "--object-path=/org/freedesktop/Notifications",
                        "--method=org.freedesktop.Notifications.CloseNotification", "--", line});
  }
  shown.close();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

std::vector<std::string> DesktopNotificationsManager::TimerCommand(const GameNotification& notification,
                                                                   std::size_t index) const {
  const auto now = std::chrono::system_clock::now();
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  std::vector<std::string> command{_options.Programs.SystemdRun,
                                   "--user",
                                   "--quiet",
                                   "--collect",
                                   "--unit=" + _unitPrefix + std::to_string(stamp) + "-" + std::to_string(index),
                                   "--timer-property=AccuracySec=1s"};
  // A calendar time already past would never fire: such a reminder is due now.
  if (notification.DeliveryTime > now + std::chrono::seconds(1)) {
    command.push_back("--on-calendar=" + UtcCalendar(notification.DeliveryTime));
  } else {
    command.push_back("--on-active=1s");
  }
  // notify-send prints the shown notification's id: kept so the next start can dismiss it.
  const std::string shown = (_options.DataDirectory / ShownIdsFile).string();
  if (PlainPath(shown)) command.push_back("--property=StandardOutput=append:" + shown);
  command.insert(command.end(),
                 {"--", _options.Programs.NotifySend, "--print-id", "--app-name=Zemrold",
                  "--category=" + ForSystemd(notification.Group), "--icon=" + ForSystemd(notification.LargeIcon), "--",
                  ForSystemd(notification.Title), ForSystemd(notification.Body)});
  return command;
}

void DesktopNotificationsManager::ScheduleNotification(const GameNotification& notification) {
  if (!Ready("ScheduleNotification")) return;
  _scheduled.push_back(notification);
  SaveSchedule();
  if (!DesktopAvailable()) return;
  const int status = ProcessRunner::Run(TimerCommand(notification, _scheduled.size() - 1));
  if (status != 0)
    Unavailable(_options.Programs.SystemdRun + " ended with " +
                (status == ProcessRunner::NotStarted ? std::string("no start")
                 : status == ProcessRunner::Killed   ? std::string("a kill")
                                                     : "status " + std::to_string(status)));
}

}  // namespace Tamber::Platform
