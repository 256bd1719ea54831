#pragma once
// One notification as the game fills it in: when to deliver it, the channel group, its texts
// and the names of the icons packaged with the application.
#include <chrono>
#include <string>

namespace Tamber::Engine {

struct GameNotification {
  std::chrono::system_clock::time_point DeliveryTime{};
  std::string Group;
  std::string Title;
  std::string Body;
  std::string LargeIcon;
  std::string SmallIcon;

  friend bool operator==(const GameNotification&, const GameNotification&) = default;
};

}  // namespace Tamber::Engine
