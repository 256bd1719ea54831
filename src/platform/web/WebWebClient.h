#pragma once
// The web client in the browser, over fetch: asynchronous, never blocking, each request's
// callback run in the frame's Poll after the page's fetch ended. The request's bounds are
// kept as on the desktop: time to the answer's headers (the connection), the whole time, the
// slowest speed, the largest answer (announced or not: the body is read piece by piece and
// the transfer aborted past the bound). Redirects are the browser's own (http and https only);
// a request that allows none fails on the first. Uploads go with `keepalive`, so that the
// last batch still arrives when the page is being closed.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/net/IWebClient.h"

namespace Tamber::Platform {

class WebWebClient : public Engine::IWebClient {
 public:
  WebWebClient();
  ~WebWebClient() override;
  WebWebClient(const WebWebClient&) = delete;
  WebWebClient& operator=(const WebWebClient&) = delete;

  RequestId Send(Engine::WebRequest request, Callback done) override;
  void Cancel(RequestId id) override;
  /// Runs the callbacks of the requests that ended; never waits (a page cannot: transfers
  /// move on between frames).
  void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) override;
  std::size_t Pending() const override { return _transfers.size(); }

  /// How a transfer ended, as the page reports it: Ok with a status, or which bound it hit.
  enum class Ending { Ok = 0, ConnectTimedOut = 1, TookTooLong = 2, TooSlow = 3, TooLarge = 4, Failed = 5 };
  /// Called by the page when a transfer ends.
  void Ended(RequestId id, Ending ending, int status, std::string body);

 private:
  struct Transfer {
    Engine::WebRequest Request;
    Callback Done;
  };
  struct Finished {
    RequestId Id;
    Callback Done;
    Engine::WebResponse Response;
  };

  RequestId _next = 1;
  std::map<RequestId, Transfer> _transfers;
  std::vector<Finished> _finished;
};

}  // namespace Tamber::Platform
