/*
 * Keeps a list of reminders in the data folder and mirrors it as systemd user units that run
 * notify-send. Initialize loads the kept list and must come before scheduling, cancelling and
 * dismissing, which otherwise log an error and do nothing. Scheduling and cancelling save the list
 * before they ask DesktopAvailable, so it is kept even where the desktop has no timers. That
 * question is settled once per object, and a later failure to write or start units turns delivery
 * off for the rest of the object's life.
 */
#include "platform/DesktopNotificationsManager.h"

#include <cstdlib>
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

// Fills from the last digit backwards, four bits a step, so the text has 16 digits whatever the
// value: 0x2F gives fourteen zeros and then 2f.
std::string Hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = digits[value & 0xF];
  return text;
}

// The path is made absolute and canonical first, so that different spellings of one folder give
// one tag and a later run finds the units of an earlier one. If resolving it fails, the path is
// hashed as given.
std::string FolderTag(const std::filesystem::path& directory) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(directory), error);
  std::uint64_t hash = 1469598103934665603ull;
  // The cast below keeps a byte above 0x7F from being sign-extended into the upper bits of the
  // hash where char is signed.
  for (char c : (error ? directory : absolute).string())
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return Hex(hash);
}

// The zone is written out because systemd reads a calendar time without one as local time. The
// epoch gives 1970-01-01 00:00:00 UTC.
std::string UtcCalendar(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// A path systemd takes as it is in "append:PATH" and as a command: absolute, printable, no
// specifiers, no escapes.
bool PlainPath(const std::string& path) {
  // The empty path must be turned away first: front() is undefined on an empty string.
  if (path.empty() || path.front() != '/') return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F || c == '%' || c == '\\') return false;
  return true;
}

// One word of a unit's command line, exactly as given: quoted, with systemd's escapes for
// quotes, backslashes and control characters, "%%" for its specifiers and "$$" for its
// variables.
std::string SystemdWord(const std::string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string word = "\"";
  // Read as unsigned, the bytes of UTF-8 text above 0x7F are not negative, so they miss the
  // control character test and pass through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      word += '\\';
      word += static_cast<char>(c);
    } else if (c == '%' || c == '$') {
      word += static_cast<char>(c);
      word += static_cast<char>(c);
    } else if (c == '\n') {
      word += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      // Two digits, high half first: a tab, 0x09, becomes \x09.
      word += "\\x";
      word += digits[c >> 4];
      word += digits[c & 0xF];
    } else {
      word += static_cast<char>(c);
    }
  }
  return word + "\"";
}

// Accepts one to ten decimal digits, enough for the largest unsigned 32-bit id, 4294967295. A
// sign, a space or an empty line is refused.
bool IsNotificationId(const std::string& line) {
  if (line.empty() || line.size() > 10) return false;
  for (char c : line)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool DesktopNotificationsManager::UserServiceManagerListens() {
  // `systemctl --user` reaches the manager through this socket; without it (containers, CI,
  // a session without one) no program need be started to learn that it is not there.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // With an error code, a path that is missing or cannot be read gives false instead of an
  // exception.
  std::error_code error;
  return runtime && runtime[0] == '/' &&
         std::filesystem::is_socket(std::filesystem::path(runtime) / "systemd" / "private", error);
}

// A variable counts only when it holds an absolute path, so an empty or relative XDG_CONFIG_HOME
// falls through to HOME. The empty result makes DesktopAvailable report that there is no folder
// for the units.
std::filesystem::path DesktopNotificationsManager::UserUnitFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::filesystem::path(config) / "systemd" / "user";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::filesystem::path(home) / ".config" / "systemd" / "user";
  return {};
}

// The prefix is built from _options after it has taken over the argument, which relies on _options
// being declared before _unitPrefix in the class.
DesktopNotificationsManager::DesktopNotificationsManager(Options options)
    : _options(std::move(options)), _unitPrefix("zemrold-reminder-" + FolderTag(_options.DataDirectory) + "-") {
  if (_options.UnitFolder.empty()) _options.UnitFolder = UserUnitFolder();
  if (!_options.Run) {
    _options.Run = [](const std::vector<std::string>& arguments) { return ProcessRunner::Run(arguments); };
    // Set only beside the default runner. With a caller's runner the pointer stays null and
    // DesktopAvailable goes straight to systemctl.
    _askServiceManager = UserServiceManagerListens;
  }
  if (!_options.Deliver)
    Log::Info("[Notifications] reminders are kept in " +
              (_options.DataDirectory / Engine::NotificationSchedule::FileName).string() +
              " and not handed to the desktop in this run");
}

std::string DesktopNotificationsManager::IconPath(const std::string& iconName) const {
  const char* file = iconName == "large_0" ? "zemrold-256.png" : iconName == "small_0" ? "zemrold-64.png" : nullptr;
  if (!file || _options.IconFolder.empty()) return iconName;
  std::error_code error;
  // Absolute, because the service that uses the path does not start in the game's working
  // directory.
  const std::filesystem::path path = std::filesystem::absolute(_options.IconFolder / file, error);
  return !error && std::filesystem::is_regular_file(path, error) ? path.string() : iconName;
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

// Puts the program and its common options in front: daemon-reload runs as systemctl --user --quiet
// daemon-reload. Zero means success; other values are an exit status or a failure value of the
// runner.
int DesktopNotificationsManager::Systemctl(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {_options.Programs.Systemctl, "--user", "--quiet"});
  return _options.Run(arguments);
}

bool DesktopNotificationsManager::DesktopAvailable() {
  if (!_options.Deliver) return false;
  if (_checked) return _available;
  // Set before the checks, so that a negative answer is kept too and the programs are not asked
  // again.
  _checked = true;
  _available = true;
  _notifySend = ProcessRunner::Find(_options.Programs.NotifySend);
  if (_askServiceManager && !_askServiceManager()) {
    Unavailable("no per-user service manager listens");
    return false;
  }
  // This command changes nothing and needs an answer from the manager, which makes it a fit probe.
  const int status = Systemctl({"show-environment"});
  if (status == ProcessRunner::NotStarted) {
    Unavailable(_options.Programs.Systemctl + " not found");
  } else if (status != 0) {
    Unavailable("the per-user service manager does not answer");
  } else if (_notifySend.empty() || !PlainPath(_notifySend)) {
    Unavailable(_options.Programs.NotifySend + " not found");
  } else if (_options.UnitFolder.empty()) {
    Unavailable("no home folder for the units");
  }
  return _available;
}

void DesktopNotificationsManager::SaveSchedule() {
  // A failed write is only logged: the list in memory still stands, and the caller goes on to the
  // desktop timers.
  try {
    Engine::NotificationSchedule::Write(_options.DataDirectory, _scheduled);
  } catch (const std::exception& e) {
    Log::Error(std::string("[Notifications] the schedule is not kept: ") + e.what());
  }
}

// Collects the names first and deletes afterwards: the folder is not changed while it is being
// read, and systemctl still finds the timer files when it disables them.
void DesktopNotificationsManager::RemoveUnits() {
  std::vector<std::filesystem::path> units;
  std::vector<std::string> timers;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(_options.UnitFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // The prefix ends in a hash of fixed length and a dash, so the units of a folder with another
    // hash do not match.
    if (!name.starts_with(_unitPrefix)) continue;
    units.push_back(entry->path());
    if (name.ends_with(".timer")) timers.push_back(name);
  }
  // Disabling also removes the timers' links in timers.target.wants.
  if (!timers.empty()) {
    std::vector<std::string> disable{"disable", "--now", "--"};
    disable.insert(disable.end(), timers.begin(), timers.end());
    Systemctl(disable);
  }
  // Deletes the links as well, in case systemctl failed to. A file already gone is no error here.
  for (const std::filesystem::path& unit : units) {
    std::error_code ignored;
    std::filesystem::remove(unit, ignored);
    std::filesystem::remove(_options.UnitFolder / "timers.target.wants" / unit.filename(), ignored);
  }
  // The manager holds unit definitions in memory until it is told to read the folder again.
  if (!units.empty()) Systemctl({"daemon-reload"});
}

void DesktopNotificationsManager::CancelAllNotifications() {
  if (!Ready("CancelAllNotifications")) return;
  _scheduled.clear();
  SaveSchedule();
  if (!DesktopAvailable()) return;
  // Timers of any earlier kind (transient ones too) stop; the pattern goes to systemctl as it
  // is (no shell), which matches it against its units.
  Systemctl({"stop", "--", _unitPrefix + "*.timer"});
  // Stopping ends the timers of this session only; the files and their links would start them
  // again at the next login.
  RemoveUnits();
}

void DesktopNotificationsManager::DismissAllNotifications() {
  if (!Ready("DismissAllNotifications") || !DesktopAvailable()) return;
  const std::filesystem::path file = _options.DataDirectory / ShownIdsFile;
  std::ifstream shown(file);
  std::string line;
  while (std::getline(shown, line)) {
    if (!IsNotificationId(line)) continue;
    // The exit status is not looked at, so a notification that is already closed does not keep the
    // rest from being closed.
    _options.Run({_options.Programs.Gdbus, "call", "--session", "--dest=org.freedesktop.Notifications",
                  "--object-path=/org/freedesktop/Notifications",
                  "--method=org.freedesktop.Notifications.CloseNotification", "--", line});
  }
  shown.close();
  std::error_code ignored;
  // The ids are used once: a later desktop session may give the same numbers to other programs'
  // notifications.
  std::filesystem::remove(file, ignored);
}

// Both files share one base name, which ties them together: a timer without a Unit= line starts
// the service of its own name. On failure delivery is turned off and the caller must stop.
bool DesktopNotificationsManager::WriteUnits(const GameNotification& notification, const std::string& name,
                                             bool withTimer) {
  const std::string head =
      "# A reminder of Zemrold; the game's next start removes it and writes its own.\n"
      "[Unit]\nDescription=Zemrold reminder\n\n";
  // Title and body come after the bare --, so a title such as --help is shown as text and not read
  // as an option.
  const std::string command = SystemdWord(_notifySend) + " --print-id --app-name=Zemrold " +
                              SystemdWord("--category=" + notification.Group) + " " +
                              SystemdWord("--icon=" + IconPath(notification.LargeIcon)) + " -- " +
                              SystemdWord(notification.Title) + " " + SystemdWord(notification.Body);
  std::string service = head + "[Service]\nType=oneshot\nExecStart=" + command + "\n";
  // notify-send prints the shown notification's id: kept so the next start can dismiss it.
  const std::string shown = (_options.DataDirectory / ShownIdsFile).string();
  // Without this line the reminder is still shown, but its id is not kept and
  // DismissAllNotifications cannot close it.
  if (PlainPath(shown)) service += "StandardOutput=append:" + shown + "\n";
  // AccuracySec narrows systemd's default window of one minute, and WantedBy is what lets enable
  // link the timer so that it starts again at login.
  const std::string timer = head + "[Timer]\nOnCalendar=" + UtcCalendar(notification.DeliveryTime) +
                            "\nPersistent=true\nAccuracySec=1s\n\n[Install]\nWantedBy=timers.target\n";
  try {
    std::filesystem::create_directories(_options.UnitFolder);
    Engine::AtomicFile::Write(_options.UnitFolder / (name + ".service"), service);
    if (withTimer) Engine::AtomicFile::Write(_options.UnitFolder / (name + ".timer"), timer);
    return true;
  } catch (const std::exception& e) {
    Unavailable(std::string("cannot write its units: ") + e.what());
    return false;
  }
}

void DesktopNotificationsManager::ScheduleNotification(const GameNotification& notification) {
  if (!Ready("ScheduleNotification")) return;
  _scheduled.push_back(notification);
  SaveSchedule();
  if (!DesktopAvailable()) return;
  // The reminder's index in the list numbers its unit: with two entries read back by Initialize,
  // the next one gets 2.
  const std::string name = _unitPrefix + std::to_string(_scheduled.size() - 1);
  // A calendar time already past would never fire: such a reminder is shown now, once.
  const bool later = notification.DeliveryTime > std::chrono::system_clock::now() + std::chrono::seconds(1);
  // The margin of a second matters because the calendar text holds whole seconds: a time 0.4 s
  // ahead could be past once the timer starts, so it counts as now and gets no timer file.
  if (!WriteUnits(notification, name, later)) return;
  // The manager must read the new files before it can enable or start them. Below, --now also
  // starts the timer in this session, and --no-block returns without waiting for the service to
  // end.
  int status = Systemctl({"daemon-reload"});
  if (status == 0)
    status = later ? Systemctl({"enable", "--now", "--", name + ".timer"})
                   : Systemctl({"start", "--no-block", "--", name + ".service"});
  if (status != 0)
    Unavailable(_options.Programs.Systemctl + " ended with " +
                (status == ProcessRunner::NotStarted ? std::string("no start")
                 : status == ProcessRunner::Killed   ? std::string("a kill")
                                                     : "status " + std::to_string(status)));
}

}  // namespace Tamber::Platform
