#pragma once
// What the game needs to know of a web address before it asks the network.
#include <string>

namespace Tamber::Engine::WebAddress {

/// An http:// or https:// address.
bool IsWeb(const std::string& url);
/// The host of a web address, lower case, without user, port or IPv6 brackets.
std::string HostOf(const std::string& url);
/// A web address on this machine (localhost, *.localhost, 127.x.x.x, [::1]): reaching it
/// needs no outside network.
bool IsLoopback(const std::string& url);

}  // namespace Tamber::Engine::WebAddress
