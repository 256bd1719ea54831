/*
 * Cuts the host out of a web address by searching for its delimiters, and judges from that host
 * whether the address is on this machine.
 */
#include "engine/net/WebAddress.h"

namespace Tamber::Engine::WebAddress {

bool IsWeb(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

std::string HostOf(const std::string& url) {
  // The text must contain "://", which IsLoopback ensures by calling IsWeb first.
  const std::size_t start = url.find("://") + 3;
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // Brackets are handled first because an IPv6 host has colons of its own: "[::1]:8080" gives
  // "::1".
  std::string host = authority.starts_with('[') ? authority.substr(1, authority.find(']') - 1)
                                                : authority.substr(0, authority.find(':'));
  for (char& c : host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return host;
}

bool IsLoopback(const std::string& url) {
  if (!IsWeb(url)) return false;
  const std::string host = HostOf(url);
  // The digits-and-dots test keeps out names such as "127.shop.example".
  return host == "localhost" || host.ends_with(".localhost") || host == "::1" ||
         (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

}  // namespace Tamber::Engine::WebAddress
