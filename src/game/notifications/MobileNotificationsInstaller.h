#pragma once
// The reminders' installer, itself a data asset: it holds the settings and binds them, the
// start-up system and the scheduling service, in that order. The notifications manager and
// the clock come from the scene set-up.
#include <filesystem>

#include "game/notifications/MobileNotificationSettings.h"

namespace Tamber::Engine {
class Context;
}

namespace Tamber::MobileNotifications {

class MobileNotificationsInstaller {
 public:
  explicit MobileNotificationsInstaller(MobileNotificationSettings settings) : _settings(std::move(settings)) {}
  static MobileNotificationsInstaller Load(const std::filesystem::path& file) {
    return MobileNotificationsInstaller(MobileNotificationSettings::Load(file));
  }

  void InstallBindings(Engine::Context& context) const;

 private:
  MobileNotificationSettings _settings;
};

}  // namespace Tamber::MobileNotifications
