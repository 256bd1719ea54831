/*
 * Runs web requests through the browser's fetch and hands back each result from Poll. Send files
 * the request under a new id in the transfer map and starts the fetch; the script enforces the
 * time, speed and size bounds and reports one ending. That report enters through the exported C
 * function, which reaches the client by a file-level pointer, and Ended turns it into a response
 * on the finished list. Poll then empties that list and runs the callbacks, so a transfer's id
 * sits in the map until it ends and in the list until it is told.
 */
#include "platform/web/WebWebClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/net/WebErrors.h"

namespace Tamber::Platform {

namespace {

WebWebClient* client = nullptr;  // the page's one client, for the page's callback

// Starts one fetch. `options` is JSON: method, url, headers, body, the bounds. The page calls
// _zemrold_fetch_ended(id, ending, status, bytes, length) once, unless cancelled first.
EM_JS(void, StartFetch, (double id, const char* optionsJson), {
  var o = JSON.parse(UTF8ToString(optionsJson));
  var abort = new AbortController();
  var ended = false;
  var timers = [];
  var end = function(ending, status, bytes) {
    // The first ending wins. Aborting after a bound is hit makes the pending fetch or read reject,
    // and the catch below calls `end` again with 5; that second call stops here.
    if (ended) return;
    ended = true;
    timers.forEach(clearTimeout);
    clearInterval(speed);
    delete zemroldFetches[id];
    if (ending !== 0) abort.abort();
    var length = bytes ? bytes.length : 0;
    // At least one byte is allocated even for an empty body; the C++ side owns the buffer from the
    // call on and frees it.
    var ptr = _malloc(Math.max(1, length));
    if (length) HEAPU8.set(bytes, ptr);
    _zemrold_fetch_ended(id, ending, status, ptr, length);
  };
  var received = 0, lastReceived = 0, slowFor = 0, headers = false;
  timers.push(setTimeout(function() { end(2, 0); }, o.timeout * 1000));
  timers.push(setTimeout(function() { if (!headers) end(1, 0); }, o.connectTimeout * 1000));
  var speed = setInterval(function() {
    if (!headers || o.lowSpeed <= 0) return;
    // Counts consecutive slow seconds: with lowSpeed 100 and lowSpeedSeconds 10, ten ticks in a
    // row under 100 new bytes end the transfer, and one tick of 100 or more starts the count
    // again.
    slowFor = received - lastReceived < o.lowSpeed ? slowFor + 1 : 0;
    lastReceived = received;
    if (slowFor >= o.lowSpeedSeconds) end(3, 0);
  }, 1000);
  zemroldFetches[id] = function() { ended = true; timers.forEach(clearTimeout); clearInterval(speed); abort.abort(); };
  var init = { method: o.method, headers: o.headers, signal: abort.signal, redirect: o.redirects > 0 ? 'follow' : 'error',
               cache: 'no-store' };
  if (o.method === 'POST') { init.body = o.body; init.keepalive = o.body.length < 60000; }
  fetch(o.url, init).then(function(response) {
    headers = true;
    // A missing length counts as 0 and passes; the running count in `pump` then enforces the
    // bound.
    var announced = Number(response.headers.get('Content-Length') || 0);
    if (announced > o.maxBytes) { end(4, 0); return; }
    var reader = response.body.getReader();
    var parts = [];
    var pump = function() {
      return reader.read().then(function(piece) {
        if (ended) return;
        if (piece.done) {
          var all = new Uint8Array(received), at = 0;
          parts.forEach(function(p) { all.set(p, at); at += p.length; });
          end(0, response.status, all);
          return;
        }
        received += piece.value.length;
        if (received > o.maxBytes) { end(4, 0); return; }
        parts.push(piece.value);
        return pump();
      });
    };
    // Returning the promise chain lets a failed read reach the catch below.
    return pump();
  }).catch(function(error) { end(5, 0, new TextEncoder().encode(String(error && error.message || error))); });
});

// Stops the fetch without going through `end`, so the page reports nothing for this id.
EM_JS(void, CancelFetch, (double id), {
  if (zemroldFetches[id]) { zemroldFetches[id](); delete zemroldFetches[id]; }
});

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

WebWebClient::WebWebClient() { client = this; }

WebWebClient::~WebWebClient() {
  for (const auto& [id, transfer] : _transfers) CancelFetch(static_cast<double>(id));
  client = nullptr;
}

Engine::IWebClient::RequestId WebWebClient::Send(Engine::WebRequest request, Callback done) {
  const RequestId id = _next++;
  if (!IsWebAddress(request.Url)) {
    // A refused address is queued like an ended transfer, so the callback runs from Poll and not
    // inside Send.
    _finished.push_back({id, std::move(done), {0, {}, Engine::WebErrors::NotWebAddress()}});
    return id;
  }
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [name, value] : request.Headers) headers[name] = value;
  // A POST passes 0 redirects, which the script turns into 'error'; a GET that allows 3 becomes
  // 'follow'.
  const nlohmann::json options{
      {"method", request.Method == Engine::WebMethod::Post ? "POST" : "GET"},
      {"url", request.Url},
      {"headers", headers},
      {"body", request.Body},
      {"timeout", request.TimeoutSeconds},
      {"connectTimeout", request.ConnectTimeoutSeconds},
      {"lowSpeed", request.LowSpeedBytesPerSecond},
      {"lowSpeedSeconds", request.LowSpeedSeconds},
      {"maxBytes", request.MaxResponseBytes},
      {"redirects", request.Method == Engine::WebMethod::Get ? request.MaxRedirects : 0},
  };
  // The request is moved only now, after the options were built from it.
  _transfers.emplace(id, Transfer{std::move(request), std::move(done)});
  StartFetch(static_cast<double>(id), options.dump().c_str());
  return id;
}

void WebWebClient::Cancel(RequestId id) {
  if (_transfers.erase(id) > 0) CancelFetch(static_cast<double>(id));
  std::erase_if(_finished, [id](const Finished& one) { return one.Id == id; });  // ended, not yet told
}

void WebWebClient::Ended(RequestId id, Ending ending, int status, std::string body) {
  auto found = _transfers.find(id);
  if (found == _transfers.end()) return;
  // Moved out before the erase, since `request` below must outlive the map entry.
  Transfer transfer = std::move(found->second);
  _transfers.erase(found);
  const Engine::WebRequest& request = transfer.Request;
  Engine::WebResponse response;
  switch (ending) {
    // An HTTP error such as 404 also ends here, with its status and body.
    case Ending::Ok:
      response.Status = status;
      response.Body = request.TextBody ? Engine::WebErrors::ValidUtf8(body) : std::move(body);
      break;
    case Ending::ConnectTimedOut: response.Error = Engine::WebErrors::ConnectTimedOut(request); break;
    case Ending::TookTooLong: response.Error = Engine::WebErrors::TookTooLong(request); break;
    case Ending::TooSlow: response.Error = Engine::WebErrors::TooSlow(request); break;
    case Ending::TooLarge: response.Error = Engine::WebErrors::TooLarge(request); break;
    case Ending::Failed: response.Error = body.empty() ? "the request failed" : std::move(body); break;
  }
  _finished.push_back({id, std::move(transfer.Done), std::move(response)});
}

void WebWebClient::Poll(std::chrono::milliseconds) {
  // The list is swapped out first: a callback may call Send, which can append to `_finished` while
  // this loop runs.
  std::vector<Finished> finished = std::exchange(_finished, {});
  for (Finished& one : finished) one.Done(one.Response);
}

}  // namespace Tamber::Platform

// Copies by length, so zero bytes in the body survive, and frees the page's buffer even when no
// client exists. The ending numbers passed by the script must match `Ending`.
extern "C" EMSCRIPTEN_KEEPALIVE void zemrold_fetch_ended(double id, int ending, int status, char* bytes, int length) {
  std::string body(bytes, static_cast<std::size_t>(length));
  std::free(bytes);
  if (Tamber::Platform::client)
    Tamber::Platform::client->Ended(static_cast<Tamber::Engine::IWebClient::RequestId>(id),
                                    static_cast<Tamber::Platform::WebWebClient::Ending>(ending), status, std::move(body));
}
