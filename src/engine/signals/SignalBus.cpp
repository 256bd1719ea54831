/*
 * Adds handlers to a signal's channel, delivers payloads to them, and removes them when their
 * subscription ends. Removal only marks the entry; Compact erases marked entries once no delivery
 * is walking the channel.
 */
#include "engine/signals/SignalBus.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace Tamber::Engine {

namespace Signals {
std::size_t NextTypeId() {
  // Ids count up from 0 because the bus uses them as indexes into its channel list.
  static std::atomic<std::size_t> next{0};
  return next++;
}

namespace {
void Compact(Channel& channel) {
  // If a handler fires the same signal again, the count goes from 2 back to 1 and nothing is
  // erased, so the outer walk's indexes still hold.
  if (channel.delivering > 0 || !channel.hasRemoved) return;
  std::erase_if(channel.entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
  channel.hasRemoved = false;
}
}  // namespace
}  // namespace Signals

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this == &other) return *this;
  Unsubscribe();
  _channel = std::move(other._channel);
  _id = other._id;
  other._channel.reset();
  return *this;
}

void Subscription::Unsubscribe() {
  auto channel = _channel.lock();
  _channel.reset();
  // The subscription does not keep the channel alive; once that is gone there is nothing to
  // remove.
  if (!channel) return;
  for (auto& entry : channel->entries) {
    if (entry->id != _id || entry->removed) continue;
    entry->removed = true;
    channel->hasRemoved = true;
    --channel->live;
    break;
  }
  Signals::Compact(*channel);
}

Subscription SignalBus::Add(const std::shared_ptr<Signals::Channel>& channel, Signals::Handler handler) {
  // Logged only: the handler is still added and gets signals once the type is declared, whereas
  // Deliver drops an undeclared signal.
  if (!channel->declared)
    Log::Error("Subscribed to signal " + std::string(channel->name) + " that was never declared");
  const std::uint64_t id = _nextId++;
  channel->entries.push_back(std::make_unique<Signals::Entry>(Signals::Entry{id, std::move(handler)}));
  ++channel->live;
  return Subscription(channel, id);
}

void SignalBus::Deliver(Signals::Channel& channel, const void* payload) {
  if (!channel.declared) {
    Log::Error("Fired signal " + std::string(channel.name) + " that was never declared");
    return;
  }
  // Handlers may subscribe or unsubscribe: walk by index over the entries present now.
  const std::size_t count = channel.entries.size();
  if (channel.live == 0 && channel.missing == MissingSubscriber::Error)
    Log::Error("Fired signal " + std::string(channel.name) + " with no subscribers");
  ++channel.delivering;
  for (std::size_t i = 0; i < count; ++i) {
    const Signals::Entry& entry = *channel.entries[i];
    if (!entry.removed) entry.handler(payload);
  }
  --channel.delivering;
  Signals::Compact(channel);
}

}  // namespace Tamber::Engine
