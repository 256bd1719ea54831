#pragma once
// A server's "Retry-After" header (on 429 and 503): how long it asks us to wait, given in
// seconds or as an HTTP date. A date in the past asks for no wait.
#include <chrono>
#include <optional>

#include "engine/net/WebResponse.h"

namespace Tamber::Engine {

/// The wait asked for, or none when the header is absent or is neither form.
std::optional<std::chrono::seconds> RetryAfter(const WebResponse& response, std::chrono::system_clock::time_point now);

}  // namespace Tamber::Engine
