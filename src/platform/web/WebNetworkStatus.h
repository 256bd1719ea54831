#pragma once
// Reachability in the browser: navigator.onLine, which the browser keeps up to date with its
// online and offline events.
#include "engine/net/INetworkStatus.h"

namespace Tamber::Platform {

class WebNetworkStatus : public Engine::INetworkStatus {
 public:
  bool IsReachable() const override;
};

}  // namespace Tamber::Platform
