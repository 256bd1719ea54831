#pragma once
#include "engine/net/INetworkStatus.h"

namespace Tamber::Engine {

/// A fixed answer: tests, and runs without a platform.
class FixedNetworkStatus : public INetworkStatus {
 public:
  explicit FixedNetworkStatus(bool reachable) : _reachable(reachable) {}
  bool IsReachable() const override { return _reachable; }
  void SetReachable(bool reachable) { _reachable = reachable; }

 private:
  bool _reachable;
};

}  // namespace Tamber::Engine
