#pragma once
// Routes small signal records by their type to every subscriber, synchronously and in
// subscription order. A subscriber added during a delivery misses that delivery; one removed
// during it is not called after removal. Handlers may fire further signals.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/signals/Subscription.h"

namespace Tamber::Engine {

/// What firing a declared signal with nobody listening means.
enum class MissingSubscriber {
  Error,    ///< the bus's default: a programming mistake, logged at error level
  Accepted  ///< silently fine
};

namespace Signals {
using Handler = std::function<void(const void*)>;

struct Entry {
  std::uint64_t id;
  Handler handler;
  bool removed = false;
};

struct Channel {
  std::string_view name;
  bool declared = false;
  MissingSubscriber missing = MissingSubscriber::Error;
  std::vector<std::unique_ptr<Entry>> entries;  // stable while a handler adds to the list
  std::size_t live = 0;
  int delivering = 0;
  bool hasRemoved = false;
};

std::size_t NextTypeId();
template <class T>
std::size_t TypeId() {
  static const std::size_t id = NextTypeId();
  return id;
}
}  // namespace Signals

class SignalBus {
 public:
  template <class T>
  void DeclareSignal(MissingSubscriber missing = MissingSubscriber::Error) {
    Signals::Channel& channel = ChannelOf<T>();
    channel.declared = true;
    channel.missing = missing;
  }

  template <class T>
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
    return Add(SharedChannelOf<T>(), [handler = std::move(handler)](const void* payload) {
      handler(*static_cast<const T*>(payload));
    });
  }

  /// For signals fired by type alone: the handler takes no argument.
  template <class T>
  [[nodiscard]] Subscription Subscribe(std::function<void()> handler) {
    return Add(SharedChannelOf<T>(), [handler = std::move(handler)](const void*) { handler(); });
  }

  template <class T>
  void Fire(const T& signal) {
    Deliver(ChannelOf<T>(), &signal);
  }

  /// Fires by type alone; subscribers that take the record get a default one.
  template <class T>
  void Fire() {
    static const T empty{};
    Deliver(ChannelOf<T>(), &empty);
  }

  template <class T>
  std::size_t SubscriberCount() {
    return ChannelOf<T>().live;
  }

 private:
  template <class T>
  const std::shared_ptr<Signals::Channel>& SharedChannelOf() {
    const std::size_t id = Signals::TypeId<T>();
    if (id >= _channels.size()) _channels.resize(id + 1);
    if (!_channels[id]) {
      _channels[id] = std::make_shared<Signals::Channel>();
      _channels[id]->name = TypeName<T>();
    }
    return _channels[id];
  }
  template <class T>
  Signals::Channel& ChannelOf() {
    return *SharedChannelOf<T>();
  }

  Subscription Add(const std::shared_ptr<Signals::Channel>& channel, Signals::Handler handler);
  void Deliver(Signals::Channel& channel, const void* payload);

  std::vector<std::shared_ptr<Signals::Channel>> _channels;
  std::uint64_t _nextId = 1;
};

}  // namespace Tamber::Engine
