#include "engine/analytics/AnalyticsSettings.h"

namespace Tamber::Engine {

namespace {
// The host of an http(s) address, without user, port or IPv6 brackets, in lower case.
std::string HostOf(const std::string& url) {
  const std::size_t start = url.find("://") + 3;
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host;
  if (authority.starts_with('[')) {
    host = authority.substr(1, authority.find(']') - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  for (char& c : host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return host;
}
}  // namespace

std::string AnalyticsSettings::LogsUrl() const {
  std::size_t hostStart = 0;
  if (Endpoint.starts_with("http://")) {
    hostStart = 7;
  } else if (Endpoint.starts_with("https://")) {
    hostStart = 8;
  } else {
    return {};
  }
  const std::size_t path = Endpoint.find('/', hostStart);
  if (path == hostStart) return {};  // no host
  if (path == std::string::npos) return Endpoint + "/v1/logs";
  if (path == Endpoint.size() - 1) return Endpoint + "v1/logs";
  return Endpoint;
}

bool AnalyticsSettings::LocalEndpoint() const {
  const std::string url = LogsUrl();
  if (url.empty()) return false;
  const std::string host = HostOf(url);
  return host == "localhost" || host.ends_with(".localhost") ||
         (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos) || host == "::1";
}

}  // namespace Tamber::Engine
