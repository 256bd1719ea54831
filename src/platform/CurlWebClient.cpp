#include "platform/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace Tamber::Platform {

using Engine::WebMethod;
using Engine::WebRequest;
using Engine::WebResponse;

struct CurlWebClient::Transfer {
  RequestId id = 0;
  WebRequest request;
  Callback done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  WebResponse response;
  bool tooLarge = false;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

void InitializeCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps at most the request's limit; a longer answer ends the transfer as a failure.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<CurlWebClient::Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.response.Body.size() + bytes > transfer.request.MaxResponseBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.response.Body.append(data, bytes);
  return bytes;
}

bool IsWebUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

CurlWebClient::CurlWebClient() {
  InitializeCurlOnce();
  _multi = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
  for (auto& [id, transfer] : _transfers) curl_multi_remove_handle(Multi(_multi), transfer->easy);
  _transfers.clear();
  curl_multi_cleanup(Multi(_multi));
}

Engine::IWebClient::RequestId CurlWebClient::Send(WebRequest request, Callback done) {
  const RequestId id = _nextId++;
  if (!IsWebUrl(request.Url)) {
    _refused.push_back({id, "not an http or https address", std::move(done)});
    return id;
  }
  if (_transfers.size() >= MaxPending) {
    _refused.push_back({id, "too many requests at once", std::move(done)});
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  CURL* easy = transfer->easy = curl_easy_init();
  const WebRequest& r = transfer->request;
  curl_easy_setopt(easy, CURLOPT_URL, r.Url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.TimeoutSeconds * 1000.0));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (r.Method == WebMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.Body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  }
  // No "Expect: 100-continue" round trip before small uploads.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  for (const auto& [name, value] : r.Headers)
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_multi_add_handle(Multi(_multi), easy);
  _transfers.emplace(id, std::move(transfer));
  return id;
}

void CurlWebClient::Cancel(RequestId id) {
  std::erase_if(_refused, [id](const Refused& r) { return r.id == id; });
  const auto found = _transfers.find(id);
  if (found == _transfers.end()) return;
  curl_multi_remove_handle(Multi(_multi), found->second->easy);
  _transfers.erase(found);
}

void CurlWebClient::Poll(std::chrono::milliseconds wait) {
  if (wait.count() > 0 && !_transfers.empty())
    curl_multi_poll(Multi(_multi), nullptr, 0, static_cast<int>(wait.count()), nullptr);
  int running = 0;
  curl_multi_perform(Multi(_multi), &running);

  // Callbacks run after the books are settled: they may send or cancel requests.
  std::vector<std::pair<Callback, WebResponse>> finished;
  for (Refused& refused : _refused) finished.emplace_back(std::move(refused.done), WebResponse{0, {}, refused.error});
  _refused.clear();
  Finish(finished);
  for (auto& [done, response] : finished) done(response);
}

void CurlWebClient::Finish(std::vector<std::pair<Callback, WebResponse>>& finished) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    const CURLcode result = message->data.result;
    WebResponse response = std::move(transfer->response);
    if (result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
      response.Status = static_cast<int>(status);
    } else {
      response = {0, {}, transfer->tooLarge ? "response too large" : curl_easy_strerror(result)};
    }
    curl_multi_remove_handle(Multi(_multi), transfer->easy);
    const auto found = _transfers.find(transfer->id);
    finished.emplace_back(std::move(found->second->done), std::move(response));
    _transfers.erase(found);
  }
}

}  // namespace Tamber::Platform
