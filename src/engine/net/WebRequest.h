#pragma once
// One HTTP request for the web client, with the bounds it must keep: a whole-request time
// limit and a largest accepted answer, so a slow or hostile server costs little.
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
  std::size_t MaxResponseBytes = 1024 * 1024;

  static WebRequest Get(std::string url) { return {WebMethod::Get, std::move(url), {}, {}}; }
  static WebRequest Post(std::string url, std::string contentType, std::string body) {
    return {WebMethod::Post, std::move(url), {{"Content-Type", std::move(contentType)}}, std::move(body)};
  }
};

}  // namespace Tamber::Engine
