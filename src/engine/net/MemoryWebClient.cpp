/*
 * Queues requests and answers them on Poll through the test's handler, applying the request's size
 * limit and text clean-up before each callback.
 */
#include "engine/net/MemoryWebClient.h"

#include <algorithm>

#include "engine/net/WebErrors.h"

namespace Tamber::Engine {

IWebClient::RequestId MemoryWebClient::Send(WebRequest request, Callback done) {
  // Copied here because the next line moves the request into the queue.
  _sent.push_back(request);
  _pending.push_back({_nextId, std::move(request), std::move(done)});
  return _nextId++;
}

void MemoryWebClient::Cancel(RequestId id) {
  std::erase_if(_pending, [id](const Waiting& p) { return p.id == id; });
}

void MemoryWebClient::Poll(std::chrono::milliseconds wait) {
  // This runs even while the client is held, so a test's clock can still reach a time limit.
  if (wait.count() > 0 && OnWait) OnWait(wait);
  if (_held) return;
  // Callbacks may send again: those wait for the next poll, as on the network.
  std::vector<Waiting> ready;
  ready.swap(_pending);
  for (Waiting& p : ready) {
    WebResponse response = _handler ? _handler(p.request) : WebResponse{0, {}, "no answer"};
    // An oversized answer is replaced whole by an error, not cut short.
    if (response.Body.size() > p.request.MaxResponseBytes) response = {0, {}, WebErrors::TooLarge(p.request)};
    if (p.request.TextBody) response.Body = WebErrors::ValidUtf8(response.Body);
    p.done(response);
  }
}

}  // namespace Tamber::Engine
