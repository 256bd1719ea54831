#pragma once
// The reminders the game schedules at every start (assets/settings/notifications.json).
#include <string>
#include <vector>

#include "engine/storage/AssetSource.h"
#include "game/notifications/DefaultNotification.h"

namespace Tamber::MobileNotifications {

struct MobileNotificationSettings {
  std::string ChannelId = "default";                      ///< also the group of every reminder
  std::vector<DefaultNotification> DefaultNotifications;  ///< scheduled in this order

  /// A broken file stops start-up with an error naming the file and the field.
  static MobileNotificationSettings Load(const Engine::AssetSource& assets, const std::string& path);
};

}  // namespace Tamber::MobileNotifications
