#pragma once
// How a web request ended: an HTTP status, body and headers, or (status 0) the reason it got
// none. Headers are plain data, in the order the server sent them, so that every port can
// fill them in.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tamber::Engine {

struct WebResponse {
  WebResponse() = default;
  WebResponse(int status, std::string body, std::string error = {},
              std::vector<std::pair<std::string, std::string>> headers = {})
      : Status(status), Body(std::move(body)), Error(std::move(error)), Headers(std::move(headers)) {}

  int Status = 0;     ///< the HTTP status; 0 when no answer came (see Error)
  std::string Body;   ///< the answer, never longer than the request allowed
  std::string Error;  ///< why there is no answer: refused, timed out, too large, ...
  /// The final answer's headers (not those of redirects), names as the server wrote them.
  std::vector<std::pair<std::string, std::string>> Headers;

  bool Succeeded() const { return Status >= 200 && Status < 300; }
  /// The value of the first header of that name, compared without case; null when absent.
  const std::string* Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
      if (key.size() != name.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < key.size() && same; ++i) same = Lower(key[i]) == Lower(name[i]);
      if (same) return &value;
    }
    return nullptr;
  }

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace Tamber::Engine
