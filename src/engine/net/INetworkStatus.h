#pragma once
// Whether the device can reach the network at all, so that uploads wait instead of failing.
namespace Tamber::Engine {

class INetworkStatus {
 public:
  virtual ~INetworkStatus() = default;
  virtual bool IsReachable() const = 0;
};

}  // namespace Tamber::Engine
