#pragma once
// The reminders' installer, itself a data asset: it holds the settings and binds them, the
// start-up system and the scheduling service, in that order. The notifications manager and
// the clock come from the scene set-up.
#include <string>

#include "engine/storage/AssetSource.h"

#include "game/notifications/MobileNotificationSettings.h"

namespace Tamber::Engine {
class Context;
}

namespace Tamber::MobileNotifications {

class MobileNotificationsInstaller {
 public:
  explicit MobileNotificationsInstaller(MobileNotificationSettings settings) : _settings(std::move(settings)) {}
  static MobileNotificationsInstaller Load(const Engine::AssetSource& assets, const std::string& path) {
    return MobileNotificationsInstaller(MobileNotificationSettings::Load(assets, path));
  }

  void InstallBindings(Engine::Context& context) const;

 private:
  MobileNotificationSettings _settings;
};

}  // namespace Tamber::MobileNotifications
