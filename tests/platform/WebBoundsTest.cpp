// The bounds of the real web client that the consent gate's hostile cases do not reach at
// their shipped values, with short values so the test stays quick: each failure's text
// names the bound it hit. The times go to the test log.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/WebErrors.h"
#include "platform/CurlWebClient.h"
#include "support/LoopbackWebServer.h"

using namespace Tamber;
using Clock = std::chrono::steady_clock;

namespace {

// A listener that never accepts, whose one-place queue is already taken: connecting hangs.
class FullListener {
 public:
  // The port is left at zero, so the system picks a free one and parallel runs do not collide.
  FullListener() {
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_socket, 0);
    // Reads back the chosen port. This must come after bind and before the filler connects,
    // because the filler uses the same address.
    socklen_t length = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // The kernel completes this connection without an accept, so it stays in the queue and takes
    // the only place. Later clients then wait for an answer until their own timeout.
    _filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(_filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  ~FullListener() {
    ::close(_filler);
    ::close(_socket);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

 private:
  int _socket = -1, _filler = -1, _port = 0;
};

// One bound and how to hit it. Tighten runs first, then Fetch, and Error is given the tightened
// request so that the expected text can name the limit that was set.
struct Bound {
  const char* Name;
  std::function<void(Engine::WebRequest&)> Tighten;
  std::function<Engine::WebResponse(const Engine::WebRequest&, Tamber::Testing::LoopbackWebServer&)> Fetch;
  std::function<std::string(const Engine::WebRequest&)> Error;
};

// Turns the client's callback into a plain return value by polling until the answer arrives.
Engine::WebResponse Fetch(Engine::WebRequest request) {
  Platform::CurlWebClient web;
  std::optional<Engine::WebResponse> response;
  web.Send(std::move(request), [&](const Engine::WebResponse& r) { response = r; });
  const auto start = Clock::now();
  while (!response && Clock::now() - start < std::chrono::seconds(20)) web.Poll(std::chrono::milliseconds(10));
  // The wait ends after 20 seconds. Status -1 sets this apart from a failure reported by the
  // client, for which the test expects 0, so a hanging request fails the test instead of blocking
  // it.
  return response.value_or(Engine::WebResponse{-1, {}, "never ended"});
}

class WebBounds : public testing::TestWithParam<Bound> {};

TEST_P(WebBounds, AFailureNamesTheBoundItHit) {
  const Bound& bound = GetParam();
  Tamber::Testing::LoopbackWebServer server;
  // The address stays empty because each case fills in its own. The cases do so on a copy, so
  // Error sees the limits but not the address.
  Engine::WebRequest request = Engine::WebRequest::Get("");
  bound.Tighten(request);
  const auto start = Clock::now();
  const Engine::WebResponse response = bound.Fetch(request, server);
  std::printf("[ measured ] %s: ended after %.2f s: %s\n", bound.Name,
              std::chrono::duration<double>(Clock::now() - start).count(), response.Error.c_str());
  EXPECT_EQ(response.Status, 0);
  EXPECT_EQ(response.Error, bound.Error(request));
}

// The name of each case becomes the end of its test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Client, WebBounds,
    testing::Values(Bound{"Connect", [](Engine::WebRequest& r) { r.ConnectTimeoutSeconds = 0.3; },
                          [](Engine::WebRequest r, Tamber::Testing::LoopbackWebServer&) {
                            // Has to live until Fetch() returns; closing its sockets earlier would
                            // refuse the connection instead of leaving it hanging.
                            const FullListener full;
                            r.Url = full.Url();
                            return Fetch(r);
                          },
                          Engine::WebErrors::ConnectTimedOut},
                    Bound{"Whole",
                          [](Engine::WebRequest& r) {
                            // Only the whole bound: a trickle starved by a loaded machine must
                            // not trip the slow-speed one first.
                            r.TimeoutSeconds = 1.5;
                            r.LowSpeedSeconds = 0;
                          },
                          [](Engine::WebRequest r, Tamber::Testing::LoopbackWebServer& server) {
                            // Data keeps arriving, so the request is not idle and only its total
                            // time can end it.
                            server.Serve("/steady", Tamber::Testing::LoopbackWebServer::Route::Trickle(400));
                            r.Url = server.Url("/steady");
                            return Fetch(r);
                          },
                          Engine::WebErrors::TookTooLong},
                    Bound{"LowSpeed", [](Engine::WebRequest& r) { r.LowSpeedSeconds = 1; },
                          [](Engine::WebRequest r, Tamber::Testing::LoopbackWebServer& server) {
                            server.Serve("/silent", Tamber::Testing::LoopbackWebServer::Route::Silent());
                            r.Url = server.Url("/silent");
                            return Fetch(r);
                          },
                          Engine::WebErrors::TooSlow},
                    Bound{"NoRedirects", [](Engine::WebRequest& r) { r.MaxRedirects = 0; },
                          [](Engine::WebRequest r, Tamber::Testing::LoopbackWebServer& server) {
                            // The route points to itself, so following it would never end. With no
                            // redirects allowed, the first one is already too many.
                            server.Serve("/away", Tamber::Testing::LoopbackWebServer::Route::Redirect("/away"));
                            r.Url = server.Url("/away");
                            return Fetch(r);
                          },
                          Engine::WebErrors::TooManyRedirects},
                    Bound{"NotWeb", [](Engine::WebRequest&) {},
                          [](Engine::WebRequest r, Tamber::Testing::LoopbackWebServer&) {
                            // Refused for its scheme, so neither the server nor a tightened limit
                            // is needed.
                            r.Url = "file:///etc/passwd";
                            return Fetch(r);
                          },
                          [](const Engine::WebRequest&) { return Engine::WebErrors::NotWebAddress(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

// The library is opened at the first request; a machine without it still plays, offline.
TEST(WebClient, WithoutItsLibraryEachRequestFailsWithTheLoadersReason) {
  // A name that no loader finds stands for a machine without the library.
  Platform::CurlWebClient web("libcurl-not-there.so.4");
  // Polling with nothing sent must get by without the library too.
  web.Poll();
  std::optional<Engine::WebResponse> response;
  web.Send(Engine::WebRequest::Get("http://127.0.0.1:9/"), [&](const Engine::WebResponse& r) { response = r; });
  // At most 500 polls of 10 milliseconds, about 5 seconds, so a lost callback ends in a failure
  // and not in an endless loop.
  for (int i = 0; i < 500 && !response; ++i) web.Poll(std::chrono::milliseconds(10));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->Status, 0);
  // The library's name in the text shows that loading failed, and not the connection to the
  // address above.
  EXPECT_NE(response->Error.find("libcurl-not-there.so.4"), std::string::npos) << response->Error;
  // A request that failed this way must not stay counted as running.
  EXPECT_EQ(web.Pending(), 0u);
}
