#pragma once
// The web client over libcurl's multi interface: no threads, no signals, every transfer
// moved on by the frame's Poll. Only http and https are spoken, redirects are followed for
// GET only and only to http or https; each request keeps every bound it carries (connect
// time, whole time, slowest speed, largest answer, redirects), and a failure's text names
// the bound it hit. At most `MaxPending` run at once; further requests fail at the next
// Poll instead of piling up.
#include <map>
#include <memory>
#include <vector>

#include "engine/net/IWebClient.h"

namespace Tamber::Platform {

class CurlWebClient : public Engine::IWebClient {
 public:
  static constexpr std::size_t MaxPending = 16;

  CurlWebClient();
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  RequestId Send(Engine::WebRequest request, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) override;
  std::size_t Pending() const override { return _transfers.size() + _refused.size(); }

  /// One running transfer (defined with the curl code).
  struct Transfer;

 private:
  struct Refused {
    RequestId id;
    std::string error;
    Callback done;
  };
  void Finish(std::vector<std::pair<Callback, Engine::WebResponse>>& finished);

  void* _multi;  // CURLM*, kept out of the header so nothing else includes curl
  RequestId _nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
  std::vector<Refused> _refused;
};

}  // namespace Tamber::Platform
