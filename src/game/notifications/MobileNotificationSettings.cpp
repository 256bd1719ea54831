/*
 * Reads the reminders' settings from a JSON asset, the channel identifier first and then the
 * reminders in list order. A bad value is reported by its path inside the file, built up as the
 * code goes deeper. The checks count on `Fail` not returning, since the lines after them use the
 * value as valid.
 */
#include "game/notifications/MobileNotificationSettings.h"

#include <nlohmann/json.hpp>

#include "game/assets/AssetJson.h"

namespace Tamber::MobileNotifications {

namespace {
// `where` is only the path put before the field in the message, such as
// "DefaultNotifications[2].Message." before "Title".
std::string Text(const Zemrold::AssetJson& reader, const nlohmann::json& object, const std::string& field,
                 const std::string& where) {
  const nlohmann::json& value = reader.Member(object, field);
  if (!value.is_string()) reader.Fail(where + field, "a text");
  return value.get<std::string>();
}
}  // namespace

MobileNotificationSettings MobileNotificationSettings::Load(const Engine::AssetSource& assets,
                                                            const std::string& path) {
  const Zemrold::AssetJson reader(assets.Locate(path));
  const nlohmann::json root = Zemrold::AssetJson::Read(assets, path, "the reminders' settings");
  MobileNotificationSettings settings;
  if (root.contains("ChannelId")) settings.ChannelId = Text(reader, root, "ChannelId", "");
  // Tested after the optional read, so an empty text in the file is refused as well.
  if (settings.ChannelId.empty()) reader.Fail("ChannelId", "a channel identifier that is not empty");
  const nlohmann::json& list = reader.Member(root, "DefaultNotifications");
  if (!list.is_array()) reader.Fail("DefaultNotifications", "a list of reminders");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "DefaultNotifications[" + std::to_string(i) + "].";
    const nlohmann::json& entry = list[i];
    // Cuts the trailing dot, as the entry itself is at fault and not a field in it.
    if (!entry.is_object()) reader.Fail(where.substr(0, where.size() - 1), "an object with Message and DelayInHours");
    DefaultNotification notification;
    const nlohmann::json& message = reader.Member(entry, "Message");
    if (!message.is_object()) reader.Fail(where + "Message", "an object with Title and Body");
    notification.Message = {Text(reader, message, "Title", where + "Message."),
                            Text(reader, message, "Body", where + "Message.")};
    // Left out, the delay stays at the struct's default of 1 hour.
    if (entry.contains("DelayInHours")) {
      const nlohmann::json& delay = entry["DelayInHours"];
      // The type is tested first, because `get` throws the library's own error on a text. The
      // upper limit is 24 * 366 = 8784 hours, a leap year.
      if (!delay.is_number_integer() || delay.get<long long>() < 0 || delay.get<long long>() > 24 * 366)
        reader.Fail(where + "DelayInHours", "a whole number of hours from 0 to 8784");
      notification.DelayInHours = delay.get<int>();
    }
    settings.DefaultNotifications.push_back(std::move(notification));
  }
  return settings;
}

}  // namespace Tamber::MobileNotifications
