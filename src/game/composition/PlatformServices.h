#pragma once
// What the machine gives the game beyond the window: the web, reachability, clocks, the
// device's notifications and its sound output. The program hands in the real ones; whatever is left out is taken
// from an `OfflinePlatform` (tests and tools).
namespace Tamber::Engine {
class IWebClient;
class INetworkStatus;
class IClock;
class INotificationsManager;
class IAudioDevice;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

struct PlatformServices {
  Engine::IWebClient* WebClient = nullptr;
  Engine::INetworkStatus* Network = nullptr;
  Engine::IClock* Clock = nullptr;
  Engine::INotificationsManager* Notifications = nullptr;
  Engine::IAudioDevice* Audio = nullptr;
};

}  // namespace Tamber::Zemrold
