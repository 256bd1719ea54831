#pragma once
// A tiny HTTP receiver on 127.0.0.1 for tests of uploads: one thread accepts connections,
// reads each request (headers and a Content-Length body) and answers as the test says: any
// status with extra headers and a body, not at all (a hanging server), or by closing the
// connection without a word (a cut one). Only requests it answered with 2xx count as
// received. Every loop is bounded: accept waits in short slices, reads give up after a
// second, and the thread stops by itself after `Lifetime` even if the test forgets it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackSocket.h"

namespace Tamber::Testing {

class LoopbackReceiver {
 public:
  enum class Answer { Ok, ServerError, Hang };
  struct Reply {
    int Status = 200;
    std::string Headers;  ///< extra header lines, each ending in "\r\n"
    std::string Body = "{}";
    bool Hang = false;
    bool Cut = false;
  };
  struct Request {
    std::string Method, Path, ContentType, UserAgent, Body;
  };
  static constexpr std::chrono::seconds Lifetime{60};

  /// Listens on `port`, or on a free port when 0.
  explicit LoopbackReceiver(int port = 0) {
    const LoopbackSocket listener = ListenOnLoopback(port);
    _socket = listener.Socket;
    _port = listener.Port;
    _listening = listener.Listening;
    if (_listening) _thread = std::thread([this] { Serve(); });
  }
  ~LoopbackReceiver() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    ::close(_socket);
  }
  LoopbackReceiver(const LoopbackReceiver&) = delete;
  LoopbackReceiver& operator=(const LoopbackReceiver&) = delete;

  bool Listening() const { return _listening; }
  int Port() const { return _port; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  void SetAnswer(Answer answer) {
    SetReply(answer == Answer::Hang ? Reply{0, {}, {}, true} : Reply{answer == Answer::Ok ? 200 : 500});
  }
  void SetReply(Reply reply) {
    std::lock_guard lock(_mutex);
    _reply = std::move(reply);
  }

  std::vector<Request> Received() const {
    std::lock_guard lock(_mutex);
    return _received;
  }
  /// Requests that reached the receiver, answered or not.
  int Arrived() const { return _arrived; }

 private:
  void Serve() {
    const auto end = std::chrono::steady_clock::now() + Lifetime;
    std::vector<int> hanging;
    while (!_stop && std::chrono::steady_clock::now() < end) {
      pollfd waiting{_socket, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int connection = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      Request request;
      if (!Read(connection, request)) {
        ::close(connection);
        continue;
      }
      ++_arrived;
      Reply reply;
      {
        std::lock_guard lock(_mutex);
        reply = _reply;
        if (!reply.Hang && !reply.Cut && reply.Status / 100 == 2) _received.push_back(request);
      }
      if (reply.Hang) {
        hanging.push_back(connection);  // closed when the receiver stops
        continue;
      }
      if (!reply.Cut) {
        const std::string answer =
            "HTTP/1.1 " + std::to_string(reply.Status) +
            " Answer\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.Body.size()) +
            "\r\nConnection: close\r\n" + reply.Headers + "\r\n" + reply.Body;
        (void)!::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      ::close(connection);
    }
    for (int connection : hanging) ::close(connection);
  }

  static bool Read(int connection, Request& request) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      data.append(buffer, static_cast<std::size_t>(got));
      if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
        length = ContentLength(data.substr(0, headerEnd), request);
    }
    if (headerEnd == std::string::npos || data.size() < headerEnd + 4 + length) return false;
    const std::size_t space = data.find(' ');
    request.Method = data.substr(0, space);
    request.Path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    request.Body = data.substr(headerEnd + 4, length);
    return true;
  }

  static std::size_t ContentLength(const std::string& headers, Request& request) {
    std::size_t length = 0;
    std::size_t start = 0;
    while (start < headers.size()) {
      std::size_t end = headers.find("\r\n", start);
      if (end == std::string::npos) end = headers.size();
      std::string line = headers.substr(start, end - start);
      start = end + 2;
      std::string name = line.substr(0, line.find(':'));
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::string value = line.find(':') == std::string::npos ? "" : line.substr(line.find(':') + 2);
      if (name == "content-length") length = std::stoul(value);
      if (name == "content-type") request.ContentType = value;
      if (name == "user-agent") request.UserAgent = value;
    }
    return length;
  }

  int _socket = -1;
  int _port = 0;
  bool _listening = false;
  std::atomic<bool> _stop{false};
  Reply _reply;
  std::atomic<int> _arrived{0};
  mutable std::mutex _mutex;
  std::vector<Request> _received;
  std::thread _thread;
};

}  // namespace Tamber::Testing
