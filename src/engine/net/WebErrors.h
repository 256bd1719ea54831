#pragma once
// The error texts of a failed web request, shared by the real client and its in-memory
// twin: each says which of the request's bounds was hit, so a log line tells a slow
// server from a hostile one.
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace Tamber::Engine::WebErrors {

std::string ConnectTimedOut(const WebRequest& request);
std::string TookTooLong(const WebRequest& request);
std::string TooSlow(const WebRequest& request);
std::string TooLarge(const WebRequest& request);
std::string TooManyRedirects(const WebRequest& request);
std::string RedirectNotWeb();
std::string NotWebAddress();
/// The body as valid UTF-8: each ill-formed part becomes one U+FFFD.
std::string ValidUtf8(std::string_view body);

}  // namespace Tamber::Engine::WebErrors
