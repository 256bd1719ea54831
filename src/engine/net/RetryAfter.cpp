/*
 * Reads how long a server asks to wait, trying a plain count of seconds first and a date second. A
 * date is measured against the time the caller passes in, so no clock is read here.
 */
#include "engine/net/RetryAfter.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace Tamber::Engine {

namespace {

std::optional<std::chrono::seconds> DelaySeconds(const std::string& text) {
  // Ten digits reach at most 9,999,999,999, so the sum below cannot overflow; longer text is
  // refused.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  return std::chrono::seconds(seconds);
}

// The HTTP date of RFC 9110 ("Sun, 06 Nov 1994 08:49:37 GMT"), the only form servers send now.
std::optional<std::chrono::system_clock::time_point> HttpDate(const std::string& text) {
  std::tm utc{};
  std::istringstream in(text);
  // The classic locale keeps day and month names English whatever the program's locale.
  in.imbue(std::locale::classic());
  in >> std::get_time(&utc, "%a, %d %b %Y %H:%M:%S GMT");
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  // Trailing spaces are accepted, but other text after the date rejects it.
  if (!in.eof()) return std::nullopt;
  // timegm reads the fields as UTC, where mktime would apply the local time zone.
  const std::time_t seconds = ::timegm(&utc);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace

std::optional<std::chrono::seconds> RetryAfter(const WebResponse& response, std::chrono::system_clock::time_point now) {
  const std::string* value = response.Header("Retry-After");
  if (!value) return std::nullopt;
  if (const auto seconds = DelaySeconds(*value)) return seconds;
  const auto date = HttpDate(*value);
  if (!date) return std::nullopt;
  if (*date <= now) return std::chrono::seconds(0);
  // Rounding up keeps the wait from ending before the date: 1.2 s becomes 2 s.
  return std::chrono::ceil<std::chrono::seconds>(*date - now);
}

}  // namespace Tamber::Engine
