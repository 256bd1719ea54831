#pragma once
// The engine's analytics service: the game reports events, which go first into the durable
// queue in the data folder and from there, in batches and only when an endpoint is set, to
// an OpenTelemetry Collector. Ticks start uploads; dispose makes one last, bounded attempt.
// Going to the background and quitting wait for the queue's files.
// Nothing identifies the player beyond a random install id kept in the data folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/analytics/EventQueue.h"
#include "engine/analytics/OtlpLogsEncoder.h"
#include "engine/context/Hooks.h"

namespace Tamber::Engine {

class AnalyticsService : public ITickable, public ISuspendable, public IDisposable {
 public:
  static constexpr const char* LevelCompleteEvent = "level_complete";
  static constexpr std::string_view InstallIdFile = "install_id";

  AnalyticsService(const std::filesystem::path& dataDirectory, AnalyticsSettings settings, IWebClient& webClient,
                   INetworkStatus& network, IClock& clock, std::string applicationVersion);

  /// The standard level-completion event: "level_complete" with "level_name" and
  /// "level_index" first, then the given parameters. False when it could not be stored
  /// durably (it is still sent from memory in this run). `id` names the event when the
  /// caller may report it twice (empty: a fresh random id).
  bool LevelComplete(std::string_view levelName, int levelIndex, const AnalyticsParameters& parameters = {},
                     std::string id = {});
  bool Report(std::string_view eventName, AnalyticsParameters parameters, std::string id = {});

  void Tick() override {
    _queue.Poll();
    _uploader.Tick();
  }
  void Suspend() override { _queue.Flush(); }
  void Dispose() override {
    _uploader.UploadBeforeQuit();
    _queue.Flush();
  }

  /// Bounds the last attempt at quit more tightly than the settings do (a quit asked by a
  /// signal must end at once; the queue waits on disk for the next run).
  void LimitQuitUpload(double seconds) { _settings.QuitUploadSeconds = std::min(_settings.QuitUploadSeconds, seconds); }

  const EventQueue& Queue() const { return _queue; }
  const AnalyticsUploader& Uploader() const { return _uploader; }
  const std::string& InstallId() const { return _installId; }

 private:
  AnalyticsSettings _settings;
  IClock& _clock;
  std::string _installId;
  EventQueue _queue;
  OtlpLogsEncoder _encoder;
  AnalyticsUploader _uploader;
};

}  // namespace Tamber::Engine
