/*
 * Carries web requests over libcurl's multi interface, with the library opened at run time on
 * another thread. Send files a request as refused or waiting; once the library is open, Start
 * turns each waiting one into a Transfer that curl works on. Poll drives everything: it starts
 * what waited, lets curl move data, gathers the ended transfers through Finish and only then runs
 * the callbacks. Nothing advances between polls except the opening and the starts made by Send, so
 * the owner has to keep calling Poll.
 */
#include "platform/CurlWebClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include "engine/net/WebErrors.h"

namespace Tamber::Platform {

using Engine::WebMethod;
using Engine::WebRequest;
using Engine::WebResponse;

// The functions the client calls, looked up in the opened library by their own names.
struct CurlWebClient::Library {
  // decltype takes only the types from curl's header, so nothing here links against the library. A
  // function added here also needs its Find line in Open, or it stays null.
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&curl_slist_append) SlistAppend = nullptr;
  decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
  decltype(&curl_multi_init) MultiInit = nullptr;
  decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
  decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) MultiPerform = nullptr;
  decltype(&curl_multi_poll) MultiPoll = nullptr;
  decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
  std::string Error;  ///< why the library could not be opened; empty once it is
};

// One request in curl's hands. Curl keeps raw pointers into it (error text, posted body, callback
// data), so it must stay at one address until its easy handle is cleaned up; the map therefore
// holds it by unique_ptr.
struct CurlWebClient::Transfer {
  const Library& curl;
  RequestId id = 0;
  WebRequest request;
  Callback done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  WebResponse response;
  // Set by Collect, because curl itself reports that stop only as a general write error.
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  explicit Transfer(const Library& library) : curl(library) {}
  ~Transfer() {
    // The handle goes before the header list, which it refers to without owning.
    if (easy) curl.EasyCleanup(easy);
    if (headers) curl.SlistFreeAll(headers);
  }
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// Looks one function up; the first that is missing is named in `missing`.
template <typename Function>
void Find(void* handle, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function && missing.empty()) missing = name;
}

// Opens the library (never closed: transfers and its global state live until the program
// ends) and sets it up once per program.
std::shared_ptr<const CurlWebClient::Library> Open(const std::string& name) {
  auto library = std::make_shared<CurlWebClient::Library>();
  // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a transfer; RTLD_LOCAL
  // keeps curl's symbols from serving libraries loaded later.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    library->Error = "the web is unavailable: " + (reason ? std::string(reason) : "cannot open " + name);
    return library;
  }
  CurlWebClient::Library& l = *library;
  std::string missing;
  Find(handle, "curl_global_init", l.GlobalInit, missing);
  Find(handle, "curl_easy_init", l.EasyInit, missing);
  Find(handle, "curl_easy_cleanup", l.EasyCleanup, missing);
  Find(handle, "curl_easy_setopt", l.EasySetopt, missing);
  Find(handle, "curl_easy_getinfo", l.EasyGetinfo, missing);
  Find(handle, "curl_easy_strerror", l.EasyStrerror, missing);
  Find(handle, "curl_slist_append", l.SlistAppend, missing);
  Find(handle, "curl_slist_free_all", l.SlistFreeAll, missing);
  Find(handle, "curl_multi_init", l.MultiInit, missing);
  Find(handle, "curl_multi_cleanup", l.MultiCleanup, missing);
  Find(handle, "curl_multi_add_handle", l.MultiAddHandle, missing);
  Find(handle, "curl_multi_remove_handle", l.MultiRemoveHandle, missing);
  Find(handle, "curl_multi_perform", l.MultiPerform, missing);
  Find(handle, "curl_multi_poll", l.MultiPoll, missing);
  Find(handle, "curl_multi_info_read", l.MultiInfoRead, missing);
  if (!missing.empty()) {
    l.Error = "the web is unavailable: " + name + " has no " + missing + " (not the libcurl the game was built for)";
    return library;
  }
  static std::once_flag once;
  std::call_once(once, [&l] { l.GlobalInit(CURL_GLOBAL_DEFAULT); });
  return library;
}

// Keeps at most the request's limit; a longer answer ends the transfer as a failure.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<CurlWebClient::Transfer*>(user);
  const size_t bytes = size * count;
  // A body of exactly the limit passes. With a limit of 1000 and 900 bytes held, a piece of 200
  // would make 1100, so it is refused whole; returning fewer bytes than offered makes curl end the
  // transfer.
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
  // Skipped lines, such as the blank one that ends the headers, still report all their bytes as
  // taken, since a smaller number would abort the transfer. "Content-Type: text/html" is split at
  // its first colon into "Content-Type" and "text/html".
  if (colon == std::string_view::npos || colon == 0 || headers.size() >= MaxHeaders) return bytes;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return bytes;
}

bool IsWebUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Cuts off fractions: 1.5 gives 1500, while anything under 0.001 gives 0, which curl takes as no
// overall limit, or as its own default when connecting.
long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0); }

// Which bound a failed transfer hit, in words; curl's own words for anything else.
std::string FailureText(const CurlWebClient::Transfer& transfer, CURLcode result) {
  namespace Errors = Engine::WebErrors;
  const WebRequest& r = transfer.request;
  // The flag covers a body that outgrew the limit while arriving, the curl code a length announced
  // in advance.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) return Errors::TooLarge(r);
  if (result == CURLE_TOO_MANY_REDIRECTS) return Errors::TooManyRedirects(r);
  // The first address was checked when sent: only a redirect can lead elsewhere.
  if (result == CURLE_UNSUPPORTED_PROTOCOL) return Errors::RedirectNotWeb();
  if (result == CURLE_OPERATION_TIMEDOUT) {
    // Curl uses the same code for the low speed bound as for the time limits, so only its message
    // tells them apart.
    if (std::strstr(transfer.errorText, "too slow")) return Errors::TooSlow(r);
    curl_off_t connected = 0;
    transfer.curl.EasyGetinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connected);
    // A connect time of zero means no connection was made before the time ran out.
    return connected == 0 ? Errors::ConnectTimedOut(r) : Errors::TookTooLong(r);
  }
  return transfer.errorText[0] ? transfer.errorText : transfer.curl.EasyStrerror(result);
}

}  // namespace

CurlWebClient::CurlWebClient(std::string libraryName) : _libraryName(std::move(libraryName)) {}

// Requests still pending are dropped without their callbacks. Each easy handle leaves the multi
// handle before it is cleaned up, and the multi handle goes last. Without a multi handle no
// transfer was ever started.
CurlWebClient::~CurlWebClient() {
  if (!_multi) return;  // a library still opening is waited for by its future
  for (auto& [id, transfer] : _transfers) _library->MultiRemoveHandle(Multi(_multi), transfer->easy);
  _transfers.clear();
  _library->MultiCleanup(Multi(_multi));
}

// True once the multi handle exists. The first call starts the opening, and later ones wait for it
// at most `wait`. A failure is final: its reason stays in _openError and no further attempt is
// made.
bool CurlWebClient::Opened(std::chrono::milliseconds wait) {
  if (_multi) return true;
  if (!_opening.valid()) {
    if (!_openError.empty()) return false;
    _opening = std::async(std::launch::async, [name = _libraryName] { return Open(name); });
  }
  if (_opening.wait_for(wait) != std::future_status::ready) return false;
  _library = _opening.get();
  if (_library->Error.empty()) _multi = _library->MultiInit();
  if (_multi) return true;
  _openError = _library->Error.empty() ? "the web is unavailable: libcurl could not start" : _library->Error;
  _library.reset();
  return false;
}

// Gives every request an id, also a refused one. A refusal is queued for the next Poll, so `done`
// never runs inside Send.
Engine::IWebClient::RequestId CurlWebClient::Send(WebRequest request, Callback done) {
  const RequestId id = _nextId++;
  if (!IsWebUrl(request.Url)) {
    _refused.push_back({id, Engine::WebErrors::NotWebAddress(), std::move(done)});
    return id;
  }
  // Requests waiting for the library count along with running ones, so a slow opening cannot let
  // the queue grow past the bound.
  if (_waiting.size() + _transfers.size() >= MaxPending) {
    _refused.push_back({id, "too many requests at once", std::move(done)});
    return id;
  }
  _waiting.push_back({id, std::move(request), std::move(done)});
  // If the library is not open yet, or has failed to open, the request stays in _waiting for Poll
  // to settle.
  if (Opened()) StartWaiting();
  return id;
}

void CurlWebClient::StartWaiting() {
  for (Waiting& waiting : _waiting) Start(waiting);
  _waiting.clear();
}

void CurlWebClient::Start(Waiting& waiting) {
  const Library* curl = _library.get();
  auto transfer = std::make_unique<Transfer>(*curl);
  transfer->id = waiting.id;
  // Moved in before any option is set, because the posted body is handed to curl as a pointer into
  // this copy.
  transfer->request = std::move(waiting.request);
  transfer->done = std::move(waiting.done);
  CURL* easy = transfer->easy = curl->EasyInit();
  const WebRequest& r = transfer->request;
  curl->EasySetopt(easy, CURLOPT_URL, r.Url.c_str());
  curl->EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its timeouts, which do not mix with a program of several
  // threads.
  curl->EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl->EasySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.TimeoutSeconds));
  curl->EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.ConnectTimeoutSeconds));
  // Works only as a pair: with 100 bytes and 10 seconds, a transfer slower than 100 bytes per
  // second for 10 seconds is ended.
  if (r.LowSpeedBytesPerSecond > 0 && r.LowSpeedSeconds > 0) {
    curl->EasySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, r.LowSpeedBytesPerSecond);
    curl->EasySetopt(easy, CURLOPT_LOW_SPEED_TIME, r.LowSpeedSeconds);
  }
  // An announced length past the limit stops before the body; an unannounced one is
  // stopped by the write callback.
  curl->EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.MaxResponseBytes));
  curl->EasySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl->EasySetopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl->EasySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl->EasySetopt(easy, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl->EasySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
  // Lets Finish get from curl's easy handle back to this transfer.
  curl->EasySetopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl->EasySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (r.Method == WebMethod::Post) {
    curl->EasySetopt(easy, CURLOPT_POST, 1L);
    // Curl does not copy the body, and the size set next lets it hold zero bytes.
    curl->EasySetopt(easy, CURLOPT_POSTFIELDS, r.Body.data());
    curl->EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
  } else {
    // Only requests that do not post follow redirects; a redirect answering a post comes back as
    // the response, with its own status.
    curl->EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // Negative counts become 0, since curl reads -1 as no limit.
    curl->EasySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, r.MaxRedirects)));
  }
  // No "Expect: 100-continue" round trip before small uploads.
  transfer->headers = curl->SlistAppend(transfer->headers, "Expect:");
  for (const auto& [name, value] : r.Headers)
    transfer->headers = curl->SlistAppend(transfer->headers, (name + ": " + value).c_str());
  curl->EasySetopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl->MultiAddHandle(Multi(_multi), easy);
  _transfers.emplace(transfer->id, std::move(transfer));
}

// Looks in all three places a request can be; its callback is dropped uncalled. An unknown id does
// nothing.
void CurlWebClient::Cancel(RequestId id) {
  std::erase_if(_refused, [id](const Refused& r) { return r.id == id; });
  std::erase_if(_waiting, [id](const Waiting& w) { return w.id == id; });
  const auto found = _transfers.find(id);
  if (found == _transfers.end()) return;
  _library->MultiRemoveHandle(Multi(_multi), found->second->easy);
  _transfers.erase(found);
}

void CurlWebClient::Poll(std::chrono::milliseconds wait) {
  // Requests sent while the library opens start once it is open, or fail with its reason.
  if (!_waiting.empty()) {
    // While the library is still opening neither branch applies, and the requests wait for a later
    // Poll.
    if (Opened(wait)) {
      StartWaiting();
    } else if (!_openError.empty()) {
      for (Waiting& waiting : _waiting) _refused.push_back({waiting.id, _openError, std::move(waiting.done)});
      _waiting.clear();
    }
  }
  if (_multi) {
    // Skipped without transfers, because curl's poll would sleep the whole wait with nothing to
    // watch.
    if (wait.count() > 0 && !_transfers.empty())
      _library->MultiPoll(Multi(_multi), nullptr, 0, static_cast<int>(wait.count()), nullptr);
    int running = 0;
    // Collect and CollectHeader run inside this call, on the polling thread.
    _library->MultiPerform(Multi(_multi), &running);
  }

  // Callbacks run after the books are settled: they may send or cancel requests.
  std::vector<std::pair<Callback, WebResponse>> finished;
  // Status 0 tells the callback that no HTTP answer came, with the reason in the third field. This
  // includes requests refused a few lines above.
  for (Refused& refused : _refused) finished.emplace_back(std::move(refused.done), WebResponse{0, {}, refused.error});
  _refused.clear();
  Finish(finished);
  for (auto& [done, response] : finished) done(response);
}

// Moves each ended transfer's callback and response into `finished` and destroys the transfer,
// calling nothing back itself.
void CurlWebClient::Finish(std::vector<std::pair<Callback, WebResponse>>& finished) {
  if (!_multi) return;
  int left = 0;
  while (CURLMsg* message = _library->MultiInfoRead(Multi(_multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    _library->EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Copied out now, as the message does not outlive the removal of its handle below.
    const CURLcode result = message->data.result;
    WebResponse response = std::move(transfer->response);
    // An HTTP error also lands here: a 404 is a completed transfer and keeps its status, headers
    // and body.
    if (result == CURLE_OK) {
      long status = 0;
      _library->EasyGetinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
      response.Status = static_cast<int>(status);
      if (transfer->request.TextBody) response.Body = Engine::WebErrors::ValidUtf8(response.Body);
    } else {
      // Replaces the whole response, so a partly received body or its headers never reach the
      // caller.
      response = {0, {}, FailureText(*transfer, result)};
    }
    // Must come before the erase, which cleans up the easy handle.
    _library->MultiRemoveHandle(Multi(_multi), transfer->easy);
    const auto found = _transfers.find(transfer->id);
    finished.emplace_back(std::move(found->second->done), std::move(response));
    _transfers.erase(found);
  }
}

}  // namespace Tamber::Platform
