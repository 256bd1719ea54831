#include "engine/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace Tamber::Engine {

namespace {
std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

std::int64_t UnixNano(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

std::string Outcome(const WebResponse& response) {
  return response.Status ? "HTTP " + std::to_string(response.Status) : response.Error;
}
}  // namespace

AnalyticsUploader::AnalyticsUploader(EventQueue& queue, const AnalyticsSettings& settings,
                                     const OtlpLogsEncoder& encoder, IWebClient& webClient, INetworkStatus& network,
                                     IClock& clock)
    : _queue(queue),
      _settings(settings),
      _encoder(encoder),
      _webClient(webClient),
      _network(network),
      _clock(clock),
      _url(settings.LogsUrl()) {
  if (!settings.Endpoint.empty() && _url.empty())
    Log::Error("[Analytics] the endpoint \"" + settings.Endpoint + "\" is no http or https address; nothing is sent");
}

AnalyticsUploader::~AnalyticsUploader() {
  if (_inFlight) _webClient.Cancel(_inFlight);
}

void AnalyticsUploader::Tick() {
  if (!Enabled() || InFlight() || (_queue.Size() == 0 && _queue.Dropped() == 0)) return;
  const auto now = _clock.SteadyNow();
  if (now < _nextAttempt) return;
  if (!_network.IsReachable()) {
    // Asking again every frame would cost more than it tells.
    _nextAttempt = now + Seconds(_settings.FirstRetrySeconds);
    return;
  }
  StartBatch();
}

bool AnalyticsUploader::StartBatch() {
  const std::vector<AnalyticsEvent> batch = _queue.Oldest(std::max<std::size_t>(_settings.BatchEvents, 1));
  if (batch.empty() && _queue.Dropped() == 0) return false;
  const std::uint64_t dropped = _queue.Dropped();
  const std::uint64_t last = batch.empty() ? 0 : batch.back().Sequence;
  WebRequest request =
      WebRequest::Post(_url, "application/json", _encoder.Encode(batch, dropped, UnixNano(_clock.Now())));
  request.TimeoutSeconds = _settings.RequestTimeoutSeconds;
  request.MaxResponseBytes = 64 * 1024;
  _inFlight = _webClient.Send(std::move(request), [this, last, dropped](const WebResponse& response) {
    Finished(response, last, dropped);
  });
  return true;
}

void AnalyticsUploader::Finished(const WebResponse& response, std::uint64_t lastSequence, std::uint64_t dropped) {
  _inFlight = 0;
  if (response.Succeeded()) {
    _queue.Acknowledge(lastSequence, dropped);
    if (_lastFailed) Log::Info("[Analytics] uploads work again");
    _lastFailed = false;
    _retryDelaySeconds = 0.0;
    _nextAttempt = {};
    return;
  }
  _retryDelaySeconds = _retryDelaySeconds == 0.0 ? _settings.FirstRetrySeconds
                                                 : std::min(_retryDelaySeconds * 2.0, _settings.LongestRetrySeconds);
  _nextAttempt = _clock.SteadyNow() + Seconds(_retryDelaySeconds);
  // One line per run of failures, not one per attempt.
  if (!_lastFailed) {
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.1f", _retryDelaySeconds);
    Log::Error("[Analytics] upload to " + _url + " failed (" + Outcome(response) + "); " +
               std::to_string(_queue.Size()) + " events kept, retrying in " + delay + " s and longer");
  }
  _lastFailed = true;
}

void AnalyticsUploader::UploadBeforeQuit() {
  if (!Enabled()) return;
  const auto deadline = _clock.SteadyNow() + Seconds(_settings.QuitUploadSeconds);
  bool failed = false;
  while (!failed) {
    if (!InFlight()) {
      if (!_network.IsReachable() || !StartBatch()) break;
    }
    while (InFlight()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - _clock.SteadyNow());
      if (left.count() <= 0) break;
      _webClient.Poll(std::min(left, std::chrono::milliseconds(50)));
    }
    if (InFlight()) break;  // out of time: the batch stays queued for the next run
    failed = _lastFailed;
  }
  if (InFlight()) {
    _webClient.Cancel(_inFlight);
    _inFlight = 0;
  }
}

}  // namespace Tamber::Engine
