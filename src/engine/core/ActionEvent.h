#pragma once
// An event without arguments that several listeners may join and leave, raised in the order
// they joined. Joining hands back a `Connection`: while it lives the listener is called;
// removing or destroying it leaves the event, and it is safe to outlive the event. A
// listener removed while the event is raised is not called after that; one that joins then
// waits for the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tamber::Engine {

class ActionEvent {
  struct Entry {
    std::uint64_t Id;
    std::function<void()> Call;
  };
  using Entries = std::vector<Entry>;

 public:
  class Connection {
   public:
    Connection() = default;
    ~Connection() { Remove(); }
    Connection(Connection&& other) noexcept { *this = std::move(other); }
    Connection& operator=(Connection&& other) noexcept {
      if (this == &other) return *this;
      Remove();
      _entries = std::exchange(other._entries, {});
      _id = other._id;
      return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Remove() {
      if (const auto entries = _entries.lock())
        std::erase_if(*entries, [id = _id](const Entry& entry) { return entry.Id == id; });
      _entries.reset();
    }

   private:
    friend class ActionEvent;
    Connection(std::weak_ptr<Entries> entries, std::uint64_t id) : _entries(std::move(entries)), _id(id) {}

    std::weak_ptr<Entries> _entries;
    std::uint64_t _id = 0;
  };

  [[nodiscard]] Connection Add(std::function<void()> handler) {
    _entries->push_back({++_lastId, std::move(handler)});
    return Connection(_entries, _lastId);
  }
  bool Empty() const { return _entries->empty(); }

  void Invoke() {
    std::vector<std::uint64_t> ids;
    ids.reserve(_entries->size());
    for (const Entry& entry : *_entries) ids.push_back(entry.Id);
    for (std::uint64_t id : ids) {
      const auto found = std::find_if(_entries->begin(), _entries->end(), [id](const Entry& e) { return e.Id == id; });
      if (found == _entries->end()) continue;
      const std::function<void()> handler = found->Call;  // it may remove itself while it runs
      handler();
    }
  }

 private:
  std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
  std::uint64_t _lastId = 0;
};

}  // namespace Tamber::Engine
