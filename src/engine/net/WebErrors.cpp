/*
 * Words the bounds of a web request as error texts, with times in one common format, and rebuilds
 * answer bodies as valid UTF-8.
 */
#include "engine/net/WebErrors.h"

#include "engine/core/Utf8.h"

namespace Tamber::Engine::WebErrors {

namespace {
// std::to_string writes six decimals, so trailing zeros go first, then a bare point: 10.0 passes
// through "10.000000" and "10." to "10 s". The point stops the erasing, so the zero of 10 stays.
std::string Seconds(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + " s";
}
}  // namespace

std::string ConnectTimedOut(const WebRequest& r) { return "no connection within " + Seconds(r.ConnectTimeoutSeconds); }
std::string TookTooLong(const WebRequest& r) { return "not done within " + Seconds(r.TimeoutSeconds); }
std::string TooSlow(const WebRequest& r) {
  return "slower than " + std::to_string(r.LowSpeedBytesPerSecond) + " bytes/s for " +
         Seconds(static_cast<double>(r.LowSpeedSeconds));
}
std::string TooLarge(const WebRequest& r) {
  return "answer larger than " + std::to_string(r.MaxResponseBytes) + " bytes";
}
std::string TooManyRedirects(const WebRequest& r) {
  return "more than " + std::to_string(r.MaxRedirects) + " redirects";
}
std::string RedirectNotWeb() { return "redirected to an address that is not http or https"; }
std::string NotWebAddress() { return "not an http or https address"; }

std::string ValidUtf8(std::string_view body) {
  std::string text;
  text.reserve(body.size());
  for (std::size_t at = 0; at < body.size();) {
    const DecodedCodePoint decoded = DecodeUtf8(body, at);
    AppendUtf8(text, decoded.CodePoint);
    // Moves on by at least one byte, since a length of 0 would repeat this position forever.
    at += decoded.Length > 0 ? decoded.Length : 1;
  }
  return text;
}

}  // namespace Tamber::Engine::WebErrors
