#pragma once
// Asynchronous HTTP for the game: requests are started at once and finish in a later
// `Poll`, which the frame calls once and which never blocks unless asked to wait. Every
// request ends exactly once with a response through its callback, on the thread that polls,
// unless it is cancelled first.
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"

namespace Tamber::Engine {

class IWebClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const WebResponse&)>;

  virtual ~IWebClient() = default;

  /// Starts the request; its callback runs in a later Poll. Ids are never 0.
  virtual RequestId Send(WebRequest request, Callback done) = 0;
  /// Drops the request; its callback never runs. Unknown or finished ids are ignored.
  virtual void Cancel(RequestId id) = 0;
  /// Moves transfers on and runs the callbacks of those that ended. With a wait, first
  /// sleeps until there is network activity or the wait is over (for bounded waits at quit).
  virtual void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) = 0;
  /// Requests started and not yet ended or cancelled.
  virtual std::size_t Pending() const = 0;
};

}  // namespace Tamber::Engine
