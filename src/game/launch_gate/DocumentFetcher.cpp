/*
 * Sorts a link by its scheme: a file: link is read from the assets and answered before Fetch
 * returns, a web link is answered from the web client's callback, and anything else is refused.
 * Failures arrive through the same callback as texts, told apart by a non-empty Error. At most one
 * web request is tracked at a time, with its id in _running, where 0 means none.
 */
#include "game/launch_gate/DocumentFetcher.h"

#include "engine/net/WebAddress.h"
#include "engine/net/WebErrors.h"
#include "engine/storage/AssetSource.h"

namespace Tamber::LaunchGate {

namespace {
constexpr std::string_view FileScheme = "file:";

}  // namespace

bool DocumentFetcher::NeedsNetwork(const std::string& link) {
  return Engine::WebAddress::IsWeb(link) && !Engine::WebAddress::IsLoopback(link);
}

Engine::WebRequest DocumentFetcher::RequestFor(const std::string& link) const {
  Engine::WebRequest request = Engine::WebRequest::Get(link);
  request.TimeoutSeconds = _waits.WholeSeconds;
  request.ConnectTimeoutSeconds = _waits.ConnectSeconds;
  request.LowSpeedBytesPerSecond = _waits.LowSpeedBytesPerSecond;
  request.LowSpeedSeconds = _waits.LowSpeedSeconds;
  request.MaxResponseBytes = MaxBytes;
  request.MaxRedirects = MaxRedirects;
  request.TextBody = true;
  return request;
}

void DocumentFetcher::Fetch(const std::string& link, Done done) {
  // Comes before the link is looked at, so even a refused link drops the earlier fetch.
  Cancel();
  if (link.starts_with(FileScheme)) {
    done(ReadShipped(link));
    return;
  }
  if (!Engine::WebAddress::IsWeb(link)) {
    done({{}, "not an https, http or file: link: \"" + link + "\""});
    return;
  }
  _running = _web.Send(RequestFor(link), [this, done = std::move(done)](const Engine::WebResponse& response) {
    // Cleared before done runs: done may start another fetch, whose id must not be overwritten
    // afterwards, and Cancel must not act on a request that has finished.
    _running = 0;
    if (!response.Error.empty()) return done({{}, response.Error});
    // An error page is no document: a 404's body must not be shown as the policy.
    if (!response.Succeeded()) return done({{}, "the server answered HTTP " + std::to_string(response.Status)});
    done({response.Body, {}});
  });
}

void DocumentFetcher::Cancel() {
  if (_running != 0) _web.Cancel(_running);
  _running = 0;
}

DocumentFetcher::Result DocumentFetcher::ReadShipped(const std::string& link) const {
  std::string path = link.substr(FileScheme.size());
  const auto refused = [&link](const std::string& why) { return Result{{}, why + ": \"" + link + "\""}; };
  // "file://host/..." and "file:///..." name places outside the game's assets.
  if (path.starts_with("/")) return refused("a file: link must name a text in the game's assets");
  const auto resolved = Engine::AssetSource::Resolve("", path);
  if (!resolved) return refused("a file: link must stay inside the game's assets");
  const auto text = _assets.Read(*resolved);
  if (!text) return refused("no such text in the game's assets");
  // The limit is inclusive: a text of exactly 65536 bytes passes.
  if (text->size() > MaxBytes) return refused("the text is larger than " + std::to_string(MaxBytes) + " bytes");
  return {Engine::WebErrors::ValidUtf8(*text), {}};
}

}  // namespace Tamber::LaunchGate
