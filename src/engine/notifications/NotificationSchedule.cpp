/*
 * Stores notifications as a JSON object whose Reminders array holds one entry each, in list order.
 * Write replaces the whole list and Read rebuilds it. Both spell out the same keys, so a key
 * changed in one must change in the other.
 */
#include "engine/notifications/NotificationSchedule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace Tamber::Engine {

namespace {
using Json = nlohmann::ordered_json;

// The cast drops the fraction, so a time 12.7 s after the epoch is stored as 12 and reads back as
// 12.
std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}
}  // namespace

std::vector<GameNotification> NotificationSchedule::Read(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path file = dataDirectory / FileName;
  std::vector<GameNotification> notifications;
  try {
    const auto text = AtomicFile::Read(file);
    if (!text) return notifications;
    Json list;
    std::string whyNot;
    // Thrown so that bad JSON ends in the same handler as a missing key or a value of the wrong
    // type.
    if (!JsonText::Parse(*text, list, whyNot)) throw std::runtime_error(whyNot);
    for (const Json& entry : list.at("Reminders")) {
      GameNotification n;
      n.DeliveryTime =
          std::chrono::system_clock::time_point(std::chrono::seconds(entry.at("Time").get<std::int64_t>()));
      n.Group = entry.at("Group").get<std::string>();
      n.Title = entry.at("Title").get<std::string>();
      n.Body = entry.at("Body").get<std::string>();
      n.LargeIcon = entry.at("LargeIcon").get<std::string>();
      n.SmallIcon = entry.at("SmallIcon").get<std::string>();
      notifications.push_back(std::move(n));
    }
  } catch (const std::exception& e) {
    Log::Error("[Notifications] unreadable " + file.string() + ", read as empty: " + e.what());
    // Drops the entries read before the failure, so the result is the full list or nothing.
    notifications.clear();
  }
  return notifications;
}

void NotificationSchedule::Write(const std::filesystem::path& dataDirectory,
                                 const std::vector<GameNotification>& notifications) {
  // Starts as an array, so an empty schedule is written as [] and not null.
  Json list = Json::array();
  for (const GameNotification& n : notifications)
    list.push_back({{"Time", UnixSeconds(n.DeliveryTime)},
                    {"Group", n.Group},
                    {"Title", n.Title},
                    {"Body", n.Body},
                    {"LargeIcon", n.LargeIcon},
                    {"SmallIcon", n.SmallIcon}});
  AtomicFile::Write(dataDirectory / FileName, Json{{"Reminders", list}}.dump(2) + "\n");
}

}  // namespace Tamber::Engine
