#pragma once
// How a web request ended: an HTTP status and body, or (status 0) the reason it got none.
#include <string>

namespace Tamber::Engine {

struct WebResponse {
  int Status = 0;     ///< the HTTP status; 0 when no answer came (see Error)
  std::string Body;   ///< the answer, never longer than the request allowed
  std::string Error;  ///< why there is no answer: refused, timed out, too large, ...

  bool Succeeded() const { return Status >= 200 && Status < 300; }
};

}  // namespace Tamber::Engine
