#include "platform/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include "engine/net/WebErrors.h"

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
  char errorText[CURL_ERROR_SIZE] = {};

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

// The final answer's headers: a status line (of a redirect, or of "100 Continue") starts
// them afresh. Past a bounded number the rest are ignored.
size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
  constexpr std::size_t MaxHeaders = 100;
  auto& headers = static_cast<CurlWebClient::Transfer*>(user)->response.Headers;
  const size_t bytes = size * count;
  std::string_view line(data, bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    headers.clear();
    return bytes;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 || headers.size() >= MaxHeaders) return bytes;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return bytes;
}

bool IsWebUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0); }

// Which bound a failed transfer hit, in words; curl's own words for anything else.
std::string FailureText(const CurlWebClient::Transfer& transfer, CURLcode result) {
  namespace Errors = Engine::WebErrors;
  const WebRequest& r = transfer.request;
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) return Errors::TooLarge(r);
  if (result == CURLE_TOO_MANY_REDIRECTS) return Errors::TooManyRedirects(r);
  // The first address was checked when sent: only a redirect can lead elsewhere.
  if (result == CURLE_UNSUPPORTED_PROTOCOL) return Errors::RedirectNotWeb();
  if (result == CURLE_OPERATION_TIMEDOUT) {
    if (std::strstr(transfer.errorText, "too slow")) return Errors::TooSlow(r);
    curl_off_t connected = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connected);
    return connected == 0 ? Errors::ConnectTimedOut(r) : Errors::TookTooLong(r);
  }
  return transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
}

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
    _refused.push_back({id, Engine::WebErrors::NotWebAddress(), std::move(done)});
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
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.TimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.ConnectTimeoutSeconds));
  if (r.LowSpeedBytesPerSecond > 0 && r.LowSpeedSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, r.LowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, r.LowSpeedSeconds);
  }
  // An announced length past the limit stops before the body; an unannounced one is
  // stopped by the write callback.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.MaxResponseBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (r.Method == WebMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.Body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, r.MaxRedirects)));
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
      if (transfer->request.TextBody) response.Body = Engine::WebErrors::ValidUtf8(response.Body);
    } else {
      response = {0, {}, FailureText(*transfer, result)};
    }
    curl_multi_remove_handle(Multi(_multi), transfer->easy);
    const auto found = _transfers.find(transfer->id);
    finished.emplace_back(std::move(found->second->done), std::move(response));
    _transfers.erase(found);
  }
}

}  // namespace Tamber::Platform
