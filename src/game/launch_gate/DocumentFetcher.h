#pragma once
// Fetches the text behind one of the gate's links. The links come from the game's own
// settings, so a `file:` link is trusted, but only to name a text shipped with the game: it
// is read from the assets ("file:legal/privacy_policy.txt") and refused when it would leave
// them. Web links (http, https) go through the web client with tight bounds, because
// whatever answers them is outside input; a redirect is never followed to a file. Either
// way the text is at most `MaxBytes` long and valid UTF-8 (ill-formed bytes become U+FFFD).
#include <functional>
#include <string>

#include "engine/net/IWebClient.h"

namespace Tamber::Engine {
class AssetSource;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class DocumentFetcher {
 public:
  static constexpr std::size_t MaxBytes = 64 * 1024;
  static constexpr int MaxRedirects = 3;

  /// How long a web link may keep the gate waiting: the whole fetch, the connection, and a
  /// slowest speed held for a number of seconds in a row. The game ships these; a test of a
  /// hostile server sets shorter ones so that it need not wait them out.
  struct Waits {
    double WholeSeconds = 15.0;
    double ConnectSeconds = 5.0;
    long LowSpeedBytesPerSecond = 100;
    long LowSpeedSeconds = 5;
  };

  /// A finished fetch: the text, or (error not empty) why there is none.
  struct Result {
    std::string Text;
    std::string Error;
  };
  using Done = std::function<void(const Result&)>;

  DocumentFetcher(Engine::IWebClient& web, const Engine::AssetSource& assets) : _web(web), _assets(assets) {}
  ~DocumentFetcher() { Cancel(); }
  DocumentFetcher(const DocumentFetcher&) = delete;
  DocumentFetcher& operator=(const DocumentFetcher&) = delete;

  /// Starts fetching `link`, dropping any fetch still running. `done` runs once: at once
  /// for a shipped text or a link it refuses, in a later poll of the web client otherwise.
  void Fetch(const std::string& link, Done done);
  /// Drops the running fetch: its `done` never runs.
  void Cancel();

  /// Whether fetching `link` needs the network (a web link to a host other than this machine).
  static bool NeedsNetwork(const std::string& link);
  /// The waits of the fetches started from now on.
  void SetWaits(const Waits& waits) { _waits = waits; }

 private:
  Result ReadShipped(const std::string& link) const;
  /// The web request a web link is fetched with.
  Engine::WebRequest RequestFor(const std::string& link) const;

  Engine::IWebClient& _web;
  const Engine::AssetSource& _assets;
  Engine::IWebClient::RequestId _running = 0;
  Waits _waits;
};

}  // namespace Tamber::LaunchGate
