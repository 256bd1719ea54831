#pragma once
// Stand-ins for the services a run was not given: no network (every request fails, nothing
// is reachable), the system clock, notifications kept in memory, and no sound device.
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/SystemClock.h"
#include "engine/net/FixedNetworkStatus.h"
#include "engine/net/MemoryWebClient.h"
#include "engine/notifications/MemoryNotificationsManager.h"
#include "game/composition/PlatformServices.h"

namespace Tamber::Zemrold {

class OfflinePlatform {
 public:
  /// The given services, with the gaps filled by this one's own.
  PlatformServices Fill(PlatformServices given) {
    if (!given.WebClient) given.WebClient = &_webClient;
    if (!given.Network) given.Network = &_network;
    if (!given.Clock) given.Clock = &_clock;
    if (!given.Notifications) given.Notifications = &_notifications;
    if (!given.Audio) given.Audio = &_audio;
    return given;
  }

 private:
  Engine::MemoryWebClient _webClient;
  Engine::FixedNetworkStatus _network{false};
  Engine::SystemClock _clock;
  Engine::MemoryNotificationsManager _notifications;
  Engine::NullAudioDevice _audio;
};

}  // namespace Tamber::Zemrold
