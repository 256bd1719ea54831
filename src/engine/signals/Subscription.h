#pragma once
// A subscriber's hold on a signal: while the token lives the handler receives the signal;
// destroying or resetting it ends the subscription. Safe to outlive the bus.
#include <cstdint>
#include <memory>

namespace Tamber::Engine {

namespace Signals {
struct Channel;
}

class Subscription {
 public:
  Subscription() = default;
  ~Subscription() { Unsubscribe(); }
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void Unsubscribe();
  explicit operator bool() const { return !_channel.expired(); }

 private:
  friend class SignalBus;
  Subscription(std::weak_ptr<Signals::Channel> channel, std::uint64_t id)
      : _channel(std::move(channel)), _id(id) {}

  std::weak_ptr<Signals::Channel> _channel;
  std::uint64_t _id = 0;
};

}  // namespace Tamber::Engine
