#pragma once
// Where and how the analytics service uploads. No endpoint (the default) keeps every event
// in the queue and sends nothing.
#include <cstddef>
#include <string>

namespace Tamber::Engine {

struct AnalyticsSettings {
  /// An OTLP/HTTP collector: a base address ("http://collector:4318", to which "/v1/logs" is
  /// added) or the full address of its logs path.
  std::string Endpoint;
  std::size_t BatchEvents = 100;
  double RequestTimeoutSeconds = 10.0;
  double FirstRetrySeconds = 1.0;     ///< after the first failure; doubles with each further one
  double LongestRetrySeconds = 300.0;
  double QuitUploadSeconds = 2.0;     ///< the last attempt at quit waits no longer than this
  std::size_t MaxQueuedEvents = 10000;
  std::size_t MaxQueuedBytes = 1024 * 1024;

  /// The address uploads go to, or empty when none is configured or it is no http(s) address.
  std::string LogsUrl() const;
  /// The collector runs on this machine (localhost, 127.x.x.x, [::1]): reaching it needs no
  /// outside network.
  bool LocalEndpoint() const;
};

}  // namespace Tamber::Engine
