#pragma once
// A button's click listeners, in two lists: those set in the screen's data (kept for the
// button's life) and those added by code, which `RemoveAllListeners` clears, so a screen
// that rewires its button replaces only its own handler. A click runs the data's listeners
// first, then code's, each in the order added. Listeners may add and remove listeners while
// a click runs: one added then waits for the next click, one removed does not run again.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Tamber::Engine {

class ClickEvent {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener);
  /// Removes every listener code added; the data's stay.
  void RemoveAllListeners();
  /// A listener from the screen's data, which code cannot remove.
  void AddPersistentListener(Listener listener);
  std::size_t ListenerCount() const { return _code.size(); }
  std::size_t PersistentListenerCount() const { return _persistent.size(); }

  void Invoke();

 private:
  struct Entry {
    Listener Call;
    bool Removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  Entries _persistent;
  Entries _code;
  Entries _running;  // the click being delivered; kept for its capacity
  int _depth = 0;
};

}  // namespace Tamber::Engine
