#pragma once
// A listening TCP socket on 127.0.0.1 for the tests' small servers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace Tamber::Testing {

struct LoopbackSocket {
  int Socket = -1;
  int Port = 0;
  bool Listening = false;
};

/// Listens on `port`, or on a free one when 0; `Port` is the one taken.
inline LoopbackSocket ListenOnLoopback(int port = 0) {
  LoopbackSocket listener;
  listener.Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  ::setsockopt(listener.Socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  listener.Listening = ::bind(listener.Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::listen(listener.Socket, 16) == 0;
  socklen_t length = sizeof address;
  ::getsockname(listener.Socket, reinterpret_cast<sockaddr*>(&address), &length);
  listener.Port = ntohs(address.sin_port);
  return listener;
}

}  // namespace Tamber::Testing
