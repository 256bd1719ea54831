#pragma once
// The event of a text with links: each listener receives the identifier of the link that
// was clicked ("privacy"). Listeners may add or remove listeners while it runs; those
// changes count from the next click.
#include <functional>
#include <string>
#include <vector>

namespace Tamber::LaunchGate {

class TextButtonEvent {
 public:
  using Listener = std::function<void(const std::string& linkId)>;

  void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t ListenerCount() const { return _listeners.size(); }

  void Invoke(const std::string& linkId) {
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) listener(linkId);
  }

 private:
  std::vector<Listener> _listeners;
};

}  // namespace Tamber::LaunchGate
