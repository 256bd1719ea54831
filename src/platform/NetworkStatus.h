#pragma once
// Reachability on a desktop: some network interface other than loopback is up and has an
// address. Cheap enough to ask before every upload attempt.
#include "engine/net/INetworkStatus.h"

namespace Tamber::Platform {

class NetworkStatus : public Engine::INetworkStatus {
 public:
  bool IsReachable() const override;
};

}  // namespace Tamber::Platform
