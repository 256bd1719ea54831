#pragma once
// Sends the queue to the collector in batches, one request at a time and oldest first, from
// the frame's tick: it only ever starts a request, so a frame never waits for the network.
// The answers are read as OTLP/HTTP says:
// - 2xx: the batch leaves the queue; records a partial success rejects are counted as dropped;
// - 429, 502, 503, 504 or no answer at all: the batch is kept and tried again after the wait
//   the server asked for (Retry-After, on 429 and 503), else after a delay that doubles with
//   each failure in a row up to a longest delay, with jitter so that many players do not
//   come back at the same moment;
// - anything else: the collector will never take the batch; it is dropped with one log line
//   and counted in the next dropped-events record.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/EventQueue.h"
#include "engine/analytics/OtlpLogsEncoder.h"
#include "engine/core/IClock.h"
#include "engine/net/INetworkStatus.h"
#include "engine/net/IWebClient.h"

namespace Tamber::Engine {

class AnalyticsUploader {
 public:
  /// A server's Retry-After is honoured up to this long.
  static constexpr double LongestServerWaitSeconds = 3600.0;

  /// `userAgent` names the game and its version on every upload ("Zemrold/1.2.3").
  AnalyticsUploader(EventQueue& queue, const AnalyticsSettings& settings, const OtlpLogsEncoder& encoder,
                    IWebClient& webClient, INetworkStatus& network, IClock& clock, std::string userAgent);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  /// No address configured: nothing is ever sent.
  bool Enabled() const { return !_url.empty(); }
  /// Starts the next batch when one is waiting, none is in flight and no retry wait runs.
  void Tick();
  /// The last attempt at quit: finishes the batch in flight and sends what is left until the
  /// queue is empty, a retry wait begins (it is honoured: the batch stays for the next run)
  /// or the time limit is over.
  void UploadBeforeQuit();

  bool InFlight() const { return _inFlight != 0; }
  /// The wait before the next attempt after the latest failure; zero while all is well.
  std::chrono::duration<double> RetryDelay() const { return std::chrono::duration<double>(_retryWaitSeconds); }

 private:
  struct Batch {
    std::size_t events = 0;
    std::uint64_t lastSequence = 0;
    std::uint64_t dropped = 0;  // the dropped-events count it reports
  };
  bool MayAttempt() const;
  bool StartBatch();
  void Finished(const WebResponse& response, const Batch& batch);
  void Accepted(const WebResponse& response, const Batch& batch);
  void Rejected(const WebResponse& response, const Batch& batch);
  void RetryLater(const WebResponse& response);

  EventQueue& _queue;
  const AnalyticsSettings& _settings;
  const OtlpLogsEncoder& _encoder;
  IWebClient& _webClient;
  INetworkStatus& _network;
  IClock& _clock;
  std::string _url;
  std::string _userAgent;
  bool _local = false;
  IWebClient::RequestId _inFlight = 0;
  bool _lastFailed = false;
  double _backoffSeconds = 0.0;    // grows with each retryable failure in a row
  double _retryWaitSeconds = 0.0;  // the wait chosen after the latest one
  std::chrono::steady_clock::time_point _nextAttempt{};
};

}  // namespace Tamber::Engine
