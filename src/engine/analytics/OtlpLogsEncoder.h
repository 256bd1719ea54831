#pragma once
// Writes a batch of events as an OTLP/HTTP JSON logs request, the body any OpenTelemetry
// Collector's OTLP receiver takes on /v1/logs. Each event is one log record: its name is the
// body and the "event.name" attribute, its id the "event.id" attribute, and its parameters
// follow as attributes of their own. The install id travels as a resource attribute; nothing
// else about the player is sent.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"

namespace Tamber::Engine {

class OtlpLogsEncoder {
 public:
  static constexpr const char* ScopeName = "zemrold.analytics";
  /// The record that reports events lost to the queue's cap, with "dropped_count".
  static constexpr const char* DroppedEventName = "analytics_events_dropped";

  OtlpLogsEncoder(std::string serviceName, std::string serviceVersion, std::string installId);

  /// `dropped` above 0 adds one record reporting that many lost events, stamped `now`.
  std::string Encode(const std::vector<AnalyticsEvent>& events, std::uint64_t dropped, std::int64_t nowUnixNano) const;

  /// What a collector's partial success says it rejected (its "rejectedLogRecords", a number
  /// or a decimal string) and why; 0 for a full success or a body that is not such an answer.
  struct Rejection {
    std::uint64_t Records = 0;
    std::string Message;
  };
  static Rejection PartialRejection(std::string_view responseBody);

 private:
  std::string _serviceName;
  std::string _serviceVersion;
  std::string _installId;
};

}  // namespace Tamber::Engine
