#include "engine/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/net/RetryAfter.h"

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

// What OTLP/HTTP calls retryable: throttling, a gateway or server that is down for now, and
// no answer at all (refused, cut, timed out).
bool Retryable(const WebResponse& response) {
  const int status = response.Status;
  return status == 0 || status == 429 || status == 502 || status == 503 || status == 504;
}

// Jitter has a source of its own: failed uploads must not change the game's random draws
// (replays and their hashes depend on those).
double Jitter() {
  thread_local std::minstd_rand generator{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.5, 1.0)(generator);
}

std::string Decimal(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}
}  // namespace

AnalyticsUploader::AnalyticsUploader(EventQueue& queue, const AnalyticsSettings& settings,
                                     const OtlpLogsEncoder& encoder, IWebClient& webClient, INetworkStatus& network,
                                     IClock& clock, std::string userAgent)
    : _queue(queue),
      _settings(settings),
      _encoder(encoder),
      _webClient(webClient),
      _network(network),
      _clock(clock),
      _url(settings.LogsUrl()),
      _userAgent(std::move(userAgent)),
      _local(settings.LocalEndpoint()) {
  if (!settings.Endpoint.empty() && _url.empty())
    Log::Error("[Analytics] the endpoint \"" + settings.Endpoint + "\" is no http or https address; nothing is sent");
}

AnalyticsUploader::~AnalyticsUploader() {
  if (_inFlight) _webClient.Cancel(_inFlight);
}

// A collector on this machine is reached without any outside network.
bool AnalyticsUploader::MayAttempt() const { return _local || _network.IsReachable(); }

void AnalyticsUploader::Tick() {
  if (!Enabled() || InFlight() || (_queue.Size() == 0 && _queue.Dropped() == 0)) return;
  const auto now = _clock.SteadyNow();
  if (now < _nextAttempt) return;
  if (!MayAttempt()) {
    // Asking again every frame would cost more than it tells.
    _nextAttempt = now + Seconds(_settings.FirstRetrySeconds);
    return;
  }
  StartBatch();
}

bool AnalyticsUploader::StartBatch() {
  const std::vector<AnalyticsEvent> events = _queue.Oldest(std::max<std::size_t>(_settings.BatchEvents, 1));
  if (events.empty() && _queue.Dropped() == 0) return false;
  const Batch batch{events.size(), events.empty() ? 0 : events.back().Sequence, _queue.Dropped()};
  WebRequest request =
      WebRequest::Post(_url, "application/json", _encoder.Encode(events, batch.dropped, UnixNano(_clock.Now())));
  request.Headers.emplace_back("User-Agent", _userAgent);
  request.TimeoutSeconds = _settings.RequestTimeoutSeconds;
  request.MaxResponseBytes = 64 * 1024;
  _inFlight =
      _webClient.Send(std::move(request), [this, batch](const WebResponse& response) { Finished(response, batch); });
  return true;
}

void AnalyticsUploader::Finished(const WebResponse& response, const Batch& batch) {
  _inFlight = 0;
  if (Retryable(response)) return RetryLater(response);
  if (_lastFailed) Log::Info("[Analytics] uploads work again");
  _lastFailed = false;
  _backoffSeconds = 0.0;
  _retryWaitSeconds = 0.0;
  _nextAttempt = {};
  if (response.Succeeded()) {
    Accepted(response, batch);
  } else {
    Rejected(response, batch);
  }
}

void AnalyticsUploader::Accepted(const WebResponse& response, const Batch& batch) {
  const OtlpLogsEncoder::Rejection rejection = OtlpLogsEncoder::PartialRejection(response.Body);
  // Only events count as lost: a rejected dropped-events record alone would otherwise be
  // reported, rejected and counted again for ever.
  const std::uint64_t lost = std::min<std::uint64_t>(rejection.Records, batch.events);
  if (rejection.Records > 0)
    Log::Error("[Analytics] the collector rejected " + std::to_string(rejection.Records) + " of the records sent" +
               (rejection.Message.empty() ? "" : " (" + rejection.Message + ")") + "; counted as dropped");
  _queue.Acknowledge(batch.lastSequence, batch.dropped, lost);
}

void AnalyticsUploader::Rejected(const WebResponse& response, const Batch& batch) {
  // Sending it again would get the same answer, and would hold up every later event.
  Log::Error("[Analytics] the collector refused a batch (" + Outcome(response) + "); " + std::to_string(batch.events) +
             " events dropped");
  // The dropped count it carried is still unreported, unless it was all the batch held.
  _queue.Acknowledge(batch.lastSequence, batch.events == 0 ? batch.dropped : 0, batch.events);
}

void AnalyticsUploader::RetryLater(const WebResponse& response) {
  _backoffSeconds = _backoffSeconds == 0.0 ? _settings.FirstRetrySeconds
                                           : std::min(_backoffSeconds * 2.0, _settings.LongestRetrySeconds);
  _retryWaitSeconds = _backoffSeconds * Jitter();
  if (response.Status == 429 || response.Status == 503) {
    if (const auto asked = RetryAfter(response, _clock.Now()))
      _retryWaitSeconds = std::min(static_cast<double>(asked->count()), LongestServerWaitSeconds);
  }
  _nextAttempt = _clock.SteadyNow() + Seconds(_retryWaitSeconds);
  // One line per run of failures, not one per attempt.
  if (!_lastFailed)
    Log::Error("[Analytics] upload to " + _url + " failed (" + Outcome(response) + "); " +
               std::to_string(_queue.Size()) + " events kept, retrying in " + Decimal(_retryWaitSeconds) +
               " s and later");
  _lastFailed = true;
}

void AnalyticsUploader::UploadBeforeQuit() {
  if (!Enabled()) return;
  const auto deadline = _clock.SteadyNow() + Seconds(_settings.QuitUploadSeconds);
  for (;;) {
    if (!InFlight()) {
      // A wait the server asked for, or a failure's delay, holds at quit too.
      if (_clock.SteadyNow() < _nextAttempt || !MayAttempt() || !StartBatch()) break;
    }
    while (InFlight()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - _clock.SteadyNow());
      if (left.count() <= 0) break;
      _webClient.Poll(std::min(left, std::chrono::milliseconds(50)));
    }
    if (InFlight()) break;  // out of time: the batch stays queued for the next run
  }
  if (InFlight()) {
    _webClient.Cancel(_inFlight);
    _inFlight = 0;
  }
}

}  // namespace Tamber::Engine
