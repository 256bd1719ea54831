/*
 * Turns a game report into a queued event: LevelComplete only builds a parameter list and hands it
 * to Report, which adds the id and time and appends to the queue. Nothing is sent here; the
 * uploader, built over the same queue, takes events up later from Tick or Dispose. The install id
 * is settled once, in the constructor, before the encoder receives it.
 */
#include "engine/analytics/AnalyticsService.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace Tamber::Engine {

namespace {

// Accepts lower-case hex with dashes at the four fixed places only; a trailing newline makes 37
// characters and fails, so such a file gets a new id.
bool IsGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Made once per install; a missing or broken file makes a new one (the old id meant nothing).
std::string LoadOrCreateInstallId(const std::filesystem::path& file) {
  try {
    if (const auto text = AtomicFile::Read(file); text && IsGuidText(*text)) return *text;
    const std::string id = Guid::NewGuid().ToString();
    // This runs before the queue is constructed, so the folder may not exist yet on a first start.
    std::filesystem::create_directories(file.parent_path());
    AtomicFile::Write(file, id);
    return id;
  } catch (const std::exception& e) {
    Log::Error(std::string("[Analytics] install id kept for this run only: ") + e.what());
    return Guid::NewGuid().ToString();
  }
}

}  // namespace

// Members initialise in declaration order: `settings` is moved from first, so later ones read
// `_settings`, and the uploader's references need the queue and encoder built before it.
AnalyticsService::AnalyticsService(const std::filesystem::path& dataDirectory, AnalyticsSettings settings,
                                   IWebClient& webClient, INetworkStatus& network, IClock& clock,
                                   std::string applicationVersion)
    : _settings(std::move(settings)),
      _clock(clock),
      _installId(LoadOrCreateInstallId(dataDirectory / EventQueue::FolderName / InstallIdFile)),
      _queue(dataDirectory, _settings.MaxQueuedEvents, _settings.MaxQueuedBytes),
      _encoder("zemrold", applicationVersion, _installId),
      _uploader(_queue, _settings, _encoder, webClient, network, clock, "Zemrold/" + applicationVersion) {}

bool AnalyticsService::LevelComplete(std::string_view levelName, int levelIndex, const AnalyticsParameters& parameters,
                                     std::string id) {
  AnalyticsParameters all{{"level_name", std::string(levelName)}, {"level_index", std::int64_t{levelIndex}}};
  all.insert(all.end(), parameters.begin(), parameters.end());
  return Report(LevelCompleteEvent, std::move(all), std::move(id));
}

bool AnalyticsService::Report(std::string_view eventName, AnalyticsParameters parameters, std::string id) {
  AnalyticsEvent event;
  event.Id = id.empty() ? Guid::NewGuid().ToString() : std::move(id);
  event.Name = eventName;
  event.TimeUnixNano = std::chrono::duration_cast<std::chrono::nanoseconds>(_clock.Now().time_since_epoch()).count();
  event.Parameters = std::move(parameters);
  return _queue.Append(std::move(event));
}

}  // namespace Tamber::Engine
