#pragma once
// A channel the game registers before it shows notifications: the device lets the player
// silence each channel on its own. Options not named here keep the manager's defaults.
#include <string>

namespace Tamber::Engine {

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
};

}  // namespace Tamber::Engine
