#pragma once
// What the machine gives the game beyond the window: the web, reachability, clocks and the
// device's notifications. The program hands in the real ones; whatever is left out is taken
// from an `OfflinePlatform` (tests and tools).
namespace Tamber::Engine {
class IWebClient;
class INetworkStatus;
class IClock;
class INotificationsManager;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

struct PlatformServices {
  Engine::IWebClient* WebClient = nullptr;
  Engine::INetworkStatus* Network = nullptr;
  Engine::IClock* Clock = nullptr;
  Engine::INotificationsManager* Notifications = nullptr;
};

}  // namespace Tamber::Zemrold
