#pragma once
// The desktop's services for one run of the game: the web, reachability, clocks, reminders
// and sound. Reminders and sound reach the desktop only from runs with a window: headless
// runs are tests and tools, which keep the schedule in their data folder, open no sound
// device and play into the engine's null one.
#include <filesystem>
#include <memory>

#include "engine/core/SystemClock.h"
#include "game/composition/PlatformServices.h"
#include "platform/BackgroundNotifications.h"
#include "platform/CurlWebClient.h"
#include "platform/DesktopNotificationsManager.h"
#include "platform/NetworkStatus.h"
#include "platform/SdlAudioDevice.h"

namespace Tamber::App {

class Machine {
 public:
  /// `iconFolder` holds the icons the reminders show.
  Machine(const std::filesystem::path& dataDirectory, const std::filesystem::path& iconFolder, bool deliverReminders,
          bool playSound)
      : _desktopReminders({dataDirectory, deliverReminders, {}, {}, iconFolder, {}}),
        _audio(playSound ? std::make_unique<Platform::SdlAudioDevice>() : nullptr) {}

  /// Opens the sound device, if this run has one, on a thread beside the frames (the window
  /// does not wait for the sound system) and takes it up once open: called every frame.
  void StartSound() {
    if (!_audio) return;
    _audio->OpenBeside();
    _audio->Poll();
  }

  /// Without sound the game plays into a null device.
  Zemrold::PlatformServices Services() { return {&_webClient, &_network, &_clock, &_notifications, _audio.get()}; }

 private:
  Platform::CurlWebClient _webClient;
  Platform::NetworkStatus _network;
  Engine::SystemClock _clock;
  Platform::DesktopNotificationsManager _desktopReminders;
  // The game's calls return at once; the reminders reach the desktop beside the frames.
  Platform::BackgroundNotifications _notifications{_desktopReminders};
  std::unique_ptr<Platform::SdlAudioDevice> _audio;
};

}  // namespace Tamber::App
