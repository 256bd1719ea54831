#pragma once
#include <string>

namespace Tamber::MobileNotifications {

/// The text of one reminder.
struct MobileNotificationMessageData {
  std::string Title;
  std::string Body;
};

}  // namespace Tamber::MobileNotifications
