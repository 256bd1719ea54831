#pragma once
// One analytics event as it waits in the queue: a name, when it happened, its parameters,
// and an id of its own, so that a receiver can drop the copy of an event sent twice (an
// upload whose answer was lost to a crash is sent again).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tamber::Engine {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
/// Name and value, in the order given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::uint64_t Sequence = 0;  ///< position in the queue, rising by one per event
  std::string Id;              ///< unique per event; the same for the same event reported again
  std::string Name;
  std::int64_t TimeUnixNano = 0;
  AnalyticsParameters Parameters;
};

}  // namespace Tamber::Engine
