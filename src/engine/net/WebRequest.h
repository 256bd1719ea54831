#pragma once
// One HTTP request for the web client, with the bounds it must keep, so a slow or hostile
// server costs little: time to connect, time for the whole request, a slowest accepted
// speed, a largest accepted answer (announced or not) and how many redirects it follows.
// A failure names the bound it hit (see `WebErrors`).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Tamber::Engine {

enum class WebMethod { Get, Post };

struct WebRequest {
  WebMethod Method = WebMethod::Get;
  std::string Url;  ///< http:// or https:// only
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;  ///< sent with POST
  double TimeoutSeconds = 10.0;
  double ConnectTimeoutSeconds = 5.0;
  /// Slower than this for `LowSpeedSeconds` in a row ends the request (0: no such bound).
  long LowSpeedBytesPerSecond = 100;
  long LowSpeedSeconds = 5;
  std::size_t MaxResponseBytes = 1024 * 1024;
  /// Redirects followed (GET only), each to http or https only.
  int MaxRedirects = 3;
  /// The answer is text: decoded as UTF-8, each ill-formed part becoming U+FFFD.
  bool TextBody = false;

  static WebRequest Get(std::string url) { return {WebMethod::Get, std::move(url), {}, {}}; }
  static WebRequest Post(std::string url, std::string contentType, std::string body) {
    return {WebMethod::Post, std::move(url), {{"Content-Type", std::move(contentType)}}, std::move(body)};
  }
};

}  // namespace Tamber::Engine
