#pragma once
#include "game/notifications/MobileNotificationMessageData.h"

namespace Tamber::MobileNotifications {

/// A reminder scheduled at every start, `DelayInHours` after it.
struct DefaultNotification {
  MobileNotificationMessageData Message;
  int DelayInHours = 1;
};

}  // namespace Tamber::MobileNotifications
