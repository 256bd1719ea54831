#include "engine/ui/ClickEvent.h"

namespace Tamber::Engine {

void ClickEvent::AddListener(Listener listener) {
  if (listener) _code.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
}

void ClickEvent::RemoveAllListeners() {
  for (const auto& entry : _code) entry->Removed = true;
  _code.clear();
}

void ClickEvent::AddPersistentListener(Listener listener) {
  if (listener) _persistent.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
}

void ClickEvent::Invoke() {
  // A listener that clicks the button again gets a list of its own, so the outer click's
  // snapshot stays intact.
  Entries local;
  Entries& snapshot = _depth == 0 ? _running : local;
  snapshot.clear();
  snapshot.insert(snapshot.end(), _persistent.begin(), _persistent.end());
  snapshot.insert(snapshot.end(), _code.begin(), _code.end());
  ++_depth;
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    const std::shared_ptr<Entry> entry = snapshot[i];  // held: the listener may drop its own entry
    if (!entry->Removed) entry->Call();
  }
  --_depth;
  snapshot.clear();
}

}  // namespace Tamber::Engine
