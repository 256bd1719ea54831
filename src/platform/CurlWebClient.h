#pragma once
// The web client over libcurl's multi interface: no signals and no threads for transfers, each
// moved on by the frame's Poll. Only http and https are spoken, redirects are followed for
// GET only and only to http or https; each request keeps every bound it carries (connect
// time, whole time, slowest speed, largest answer, redirects), and a failure's text names
// the bound it hit. At most `MaxPending` run at once; further requests fail at the next
// Poll instead of piling up.
//
// libcurl is opened by the client when the first request is sent, not linked with the
// program: with it come twenty-odd libraries (TLS, logins, directories, compression) that
// the loader would otherwise map and bind before the game's first line, and that a start
// does not need. It opens on a thread of its own (8-10 ms of work); requests sent
// meanwhile wait, and start at the first Poll after it is open. Where the library cannot be
// opened, they fail with the loader's reason.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/IWebClient.h"

namespace Tamber::Platform {

class CurlWebClient : public Engine::IWebClient {
 public:
  static constexpr std::size_t MaxPending = 16;
  /// The library's name for the loader: the ABI the headers describe.
  static constexpr const char* LibraryName = "libcurl.so.4";

  explicit CurlWebClient(std::string libraryName = LibraryName);
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  RequestId Send(Engine::WebRequest request, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) override;
  std::size_t Pending() const override { return _waiting.size() + _transfers.size() + _refused.size(); }

  /// One running transfer (defined with the curl code).
  struct Transfer;
  /// libcurl's functions, once opened (defined with the curl code).
  struct Library;

 private:
  struct Refused {
    RequestId id;
    std::string error;
    Callback done;
  };
  struct Waiting {
    RequestId id;
    Engine::WebRequest request;
    Callback done;
  };
  void Finish(std::vector<std::pair<Callback, Engine::WebResponse>>& finished);
  /// Whether the library is open, waiting at most `wait` for it; begins its opening.
  bool Opened(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  void StartWaiting();
  void Start(Waiting& waiting);

  std::string _libraryName;
  std::future<std::shared_ptr<const Library>> _opening;
  std::shared_ptr<const Library> _library;
  std::string _openError;
  void* _multi = nullptr;  // CURLM*, kept out of the header so nothing else includes curl
  RequestId _nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
  std::vector<Refused> _refused;
  std::vector<Waiting> _waiting;  ///< sent while the library opens
};

}  // namespace Tamber::Platform
