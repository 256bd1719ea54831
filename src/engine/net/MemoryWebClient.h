#pragma once
// The web client's in-memory twin: a handler the test sets answers each request, and the
// answer arrives at the next Poll, as it would from the network. A held client answers
// nothing until released, like a server that hangs.
#include <functional>
#include <vector>

#include "engine/net/IWebClient.h"

namespace Tamber::Engine {

class MemoryWebClient : public IWebClient {
 public:
  using Handler = std::function<WebResponse(const WebRequest&)>;

  /// Without a handler every request fails as if nobody answered.
  void SetHandler(Handler handler) { _handler = std::move(handler); }
  void Hold(bool held) { _held = held; }
  /// Called with the wait that Poll was asked for, so a test clock can move on.
  std::function<void(std::chrono::milliseconds)> OnWait;

  RequestId Send(WebRequest request, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) override;
  std::size_t Pending() const override { return _pending.size(); }

  /// Every request sent, in order (cancelled ones too).
  const std::vector<WebRequest>& Sent() const { return _sent; }

 private:
  struct Waiting {
    RequestId id;
    WebRequest request;
    Callback done;
  };
  Handler _handler;
  bool _held = false;
  RequestId _nextId = 1;
  std::vector<Waiting> _pending;
  std::vector<WebRequest> _sent;
};

}  // namespace Tamber::Engine
