#pragma once
// At every start: registers the game's channel, clears every reminder scheduled or shown
// before, and schedules the configured ones again from now.
#include "engine/context/Hooks.h"
#include "engine/notifications/INotificationsManager.h"
#include "game/notifications/MobileNotificationSettings.h"
#include "game/notifications/MobileNotificationsService.h"

namespace Tamber::MobileNotifications {

class MobileNotificationsInitializeSystem : public Engine::IInitializable {
 public:
  static constexpr const char* ChannelName = "DefaultNotifications";
  static constexpr const char* ChannelDescription = "General notifications";

  MobileNotificationsInitializeSystem(const MobileNotificationSettings& settings,
                                      MobileNotificationsService& notificationsService,
                                      Engine::INotificationsManager& notificationsManager);

  void Initialize() override;

 private:
  const MobileNotificationSettings& _settings;
  MobileNotificationsService& _notificationsService;
  Engine::INotificationsManager& _notificationsManager;
};

}  // namespace Tamber::MobileNotifications
