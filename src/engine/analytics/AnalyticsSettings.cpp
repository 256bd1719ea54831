/*
 * Derives the upload address from where the first slash after the scheme stands in the endpoint.
 */
#include "engine/analytics/AnalyticsSettings.h"

#include "engine/net/WebAddress.h"

namespace Tamber::Engine {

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

bool AnalyticsSettings::LocalEndpoint() const { return WebAddress::IsLoopback(LogsUrl()); }

}  // namespace Tamber::Engine
