/*
 * Wires the reminders into the context: a copy of the settings, then two eager bindings whose
 * factories fetch what they need from the context by type.
 */
#include "game/notifications/MobileNotificationsInstaller.h"

#include "engine/context/Context.h"
#include "game/notifications/MobileNotificationsInitializeSystem.h"
#include "game/notifications/MobileNotificationsService.h"

namespace Tamber::MobileNotifications {

void MobileNotificationsInstaller::InstallBindings(Engine::Context& context) const {
  // A copy, so that the services' references to the settings point at an object the context owns
  // and not into this installer.
  context.BindOwned(std::make_unique<MobileNotificationSettings>(_settings));
  // The factory asks for the service bound below, so it relies on running after both bindings are
  // in place.
  context
      .Bind<MobileNotificationsInitializeSystem>([](Engine::Context& c) {
        return std::make_unique<MobileNotificationsInitializeSystem>(c.Get<MobileNotificationSettings>(),
                                                                     c.Get<MobileNotificationsService>(),
                                                                     c.Get<Engine::INotificationsManager>());
      })
      .Eager();
  context
      .Bind<MobileNotificationsService>([](Engine::Context& c) {
        return std::make_unique<MobileNotificationsService>(
            c.Get<MobileNotificationSettings>(), c.Get<Engine::INotificationsManager>(), c.Get<const Engine::IClock>());
      })
      .Eager();
}

}  // namespace Tamber::MobileNotifications
