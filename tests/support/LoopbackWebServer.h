#pragma once
// A small HTTP server on 127.0.0.1 for tests of downloads, serving each path as the test
// says: a text (with or without its length announced), an error status, silence after
// accepting, a trickle of so many bytes a second, a body of many megabytes, or a redirect. It
// counts the GET requests of every path. Each connection has its own thread; every loop is
// bounded and stops when the server is destroyed, or by itself after `Lifetime`.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.h"

namespace Tamber::Testing {

class LoopbackWebServer {
 public:
  static constexpr std::chrono::seconds Lifetime{60};

  struct Route {
    enum class Kind { Text, Silent, Trickle, Huge, Redirect } What = Kind::Text;
    std::string Body;
    int Status = 200;
    bool AnnounceLength = true;
    std::string Location;                  ///< for a redirect
    std::size_t Bytes = 10 * 1024 * 1024;  ///< for a huge body
    int BytesPerSecond = 1;                ///< for a trickle
    std::chrono::milliseconds Delay{0};    ///< before a text is answered

    static Route Text(std::string body, int status = 200) { return {Kind::Text, std::move(body), status}; }
    static Route Unannounced(std::string body) { return {Kind::Text, std::move(body), 200, false}; }
    static Route Late(std::string body, std::chrono::milliseconds delay) {
      Route route = Text(std::move(body));
      route.Delay = delay;
      return route;
    }
    static Route Silent() { return {Kind::Silent}; }
    static Route Trickle(int bytesPerSecond = 1) {
      Route route{Kind::Trickle};
      route.BytesPerSecond = bytesPerSecond;
      return route;
    }
    static Route Huge(bool announce) { return {Kind::Huge, {}, 200, announce}; }
    static Route Redirect(std::string location) { return {Kind::Redirect, {}, 302, true, std::move(location)}; }
  };

  LoopbackWebServer() {
    const LoopbackSocket listener = ListenOnLoopback();
    _socket = listener.Socket;
    _port = listener.Port;
    _listening = listener.Listening;
    if (_listening) _acceptor = std::thread([this] { Accept(); });
  }
  ~LoopbackWebServer() {
    _stop = true;
    if (_acceptor.joinable()) _acceptor.join();
    for (std::thread& connection : _connections) connection.join();
    ::close(_socket);
  }
  LoopbackWebServer(const LoopbackWebServer&) = delete;
  LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

  bool Listening() const { return _listening; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  void Serve(const std::string& path, Route route) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(route);
  }
  /// GET requests that asked for `path` so far.
  int Gets(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _gets.find(path);
    return found == _gets.end() ? 0 : found->second;
  }
  int AllGets() const {
    std::lock_guard lock(_mutex);
    int all = 0;
    for (const auto& [path, count] : _gets) all += count;
    return all;
  }

 private:
  using Clock = std::chrono::steady_clock;

  bool Running() const { return !_stop && Clock::now() < _end; }

  void Accept() {
    while (Running()) {
      pollfd waiting{_socket, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int connection = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) _connections.emplace_back([this, connection] { Answer(connection); });
    }
  }

  void Answer(int connection) {
    const std::string path = ReadPath(connection);
    Route route = Route::Text("not found", 404);
    if (!path.empty()) {
      std::lock_guard lock(_mutex);
      ++_gets[path];
      if (const auto found = _routes.find(path); found != _routes.end()) route = found->second;
    }
    using Kind = Route::Kind;
    switch (route.What) {
      case Kind::Text:
        std::this_thread::sleep_for(route.Delay);
        Send(connection,
             Head(route.Status, route.AnnounceLength ? std::to_string(route.Body.size()) : "") + route.Body);
        break;
      case Kind::Silent:
        WaitForClose(connection, [] { return true; });
        break;
      case Kind::Trickle: {
        if (!Send(connection, Head(200, "1000"))) break;
        const auto start = Clock::now();
        std::size_t sent = 0;
        WaitForClose(connection, [&] {
          const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
          const auto due = static_cast<std::size_t>(1.0 + seconds * route.BytesPerSecond);
          if (due <= sent) return true;
          const std::size_t count = due - sent;
          sent = due;
          return Send(connection, std::string(count, 'x'));
        });
        break;
      }
      case Kind::Huge: {
        if (!Send(connection, Head(200, route.AnnounceLength ? std::to_string(route.Bytes) : ""))) break;
        const std::string chunk(16 * 1024, 'z');
        for (std::size_t sent = 0; sent < route.Bytes && Running() && Send(connection, chunk);) sent += chunk.size();
        break;
      }
      case Kind::Redirect:
        Send(connection, "HTTP/1.1 302 Found\r\nLocation: " + route.Location +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
    }
    ::close(connection);
  }

  static std::string Head(int status, const std::string& length) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";
    if (!length.empty()) head += "Content-Length: " + length + "\r\n";
    return head + "\r\n";
  }

  // Sends all of `data` unless the client goes away or the server stops.
  bool Send(int connection, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size() && Running()) {
      pollfd writable{connection, POLLOUT, 0};
      if (::poll(&writable, 1, 20) <= 0) continue;
      const ssize_t sent = ::send(connection, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      done += static_cast<std::size_t>(sent);
    }
    return done == data.size();
  }

  // Holds the connection open until the client closes it, calling `tick` meanwhile.
  template <class Tick>
  void WaitForClose(int connection, Tick&& tick) {
    while (Running()) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 20) > 0) {
        char buffer[256];
        if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
      }
      if (!tick()) return;
    }
  }

  // The path of a GET request; empty for anything else.
  std::string ReadPath(int connection) {
    std::string data;
    const auto end = Clock::now() + std::chrono::seconds(1);
    while (data.find("\r\n\r\n") == std::string::npos && Clock::now() < end && Running()) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return {};
      data.append(buffer, static_cast<std::size_t>(got));
    }
    if (!data.starts_with("GET ")) return {};
    return data.substr(4, data.find(' ', 4) - 4);
  }

  int _socket = -1;
  int _port = 0;
  bool _listening = false;
  std::atomic<bool> _stop{false};
  const Clock::time_point _end = Clock::now() + Lifetime;
  mutable std::mutex _mutex;
  std::map<std::string, Route> _routes;
  std::map<std::string, int> _gets;
  std::thread _acceptor;
  std::vector<std::thread> _connections;  ///< touched by the acceptor only, joined after it
};

}  // namespace Tamber::Testing
