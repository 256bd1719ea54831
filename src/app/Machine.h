#pragma once
// The desktop's services for one run of the game: the web, reachability, clocks and
// reminders. Reminders reach the desktop only from runs with a window: headless runs are
// tests and tools, which keep the schedule in their data folder and nothing more.
#include <filesystem>

#include "engine/core/SystemClock.h"
#include "game/composition/PlatformServices.h"
#include "platform/CurlWebClient.h"
#include "platform/DesktopNotificationsManager.h"
#include "platform/NetworkStatus.h"

namespace Tamber::App {

class Machine {
 public:
  Machine(const std::filesystem::path& dataDirectory, bool deliverReminders)
      : _notifications({dataDirectory, deliverReminders}) {}

  Zemrold::PlatformServices Services() { return {&_webClient, &_network, &_clock, &_notifications}; }

 private:
  Platform::CurlWebClient _webClient;
  Platform::NetworkStatus _network;
  Engine::SystemClock _clock;
  Platform::DesktopNotificationsManager _notifications;
};

}  // namespace Tamber::App
