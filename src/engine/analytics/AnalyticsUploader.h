#pragma once
// Sends the queue to the collector in batches, one request at a time and oldest first, from
// the frame's tick: it only ever starts a request, so a frame never waits for the network.
// A batch leaves the queue when the collector answered 2xx; any other outcome keeps it and
// retries after a delay that doubles with each failure in a row, up to a longest delay.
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
  AnalyticsUploader(EventQueue& queue, const AnalyticsSettings& settings, const OtlpLogsEncoder& encoder,
                    IWebClient& webClient, INetworkStatus& network, IClock& clock);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  /// No address configured: nothing is ever sent.
  bool Enabled() const { return !_url.empty(); }
  /// Starts the next batch when one is waiting, none is in flight and no retry delay runs.
  void Tick();
  /// The last attempt at quit: finishes the batch in flight and sends what is left, ignoring
  /// the retry delay, until the queue is empty, a batch fails or the time limit is over.
  void UploadBeforeQuit();

  bool InFlight() const { return _inFlight != 0; }
  /// The delay before the next attempt after the latest failure; zero while all is well.
  std::chrono::duration<double> RetryDelay() const { return std::chrono::duration<double>(_retryDelaySeconds); }

 private:
  bool StartBatch();
  void Finished(const WebResponse& response, std::uint64_t lastSequence, std::uint64_t dropped);

  EventQueue& _queue;
  const AnalyticsSettings& _settings;
  const OtlpLogsEncoder& _encoder;
  IWebClient& _webClient;
  INetworkStatus& _network;
  IClock& _clock;
  std::string _url;
  IWebClient::RequestId _inFlight = 0;
  bool _lastFailed = false;
  double _retryDelaySeconds = 0.0;
  std::chrono::steady_clock::time_point _nextAttempt{};
};

}  // namespace Tamber::Engine
