#pragma once
// The scene's list of one kind of component (mesh renderers, cameras, lights, hit areas,
// trigger volumes): a component joins in its Awake and leaves when it is destroyed, so the
// steps that need that kind walk this list instead of every object. Kept in joining order;
// leaving is O(1) and safe during a walk (the entry reads empty until the walk is over).
#include <cstddef>
#include <vector>

namespace Tamber::Engine {

template <class T>
class ComponentRegistry {
 public:
  static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

  /// `slot` is the member's own record of where it stands; the registry keeps it current.
  void Add(T& member, std::size_t& slot) {
    if (slot != NoSlot) return;
    slot = _entries.size();
    _entries.push_back({&member, &slot});
  }
  void Remove(std::size_t& slot) {
    if (slot == NoSlot || slot >= _entries.size()) return;
    _entries[slot] = {nullptr, nullptr};
    slot = NoSlot;
    ++_holes;
    if (_walking == 0 && _holes > 16 && _holes * 2 > _entries.size()) Compact();
  }

  /// Calls `visit(T&)` for every member, in joining order; members that join during the
  /// walk wait for the next one.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++_walking;
    for (std::size_t i = 0, n = _entries.size(); i < n; ++i)
      if (T* member = _entries[i].member) visit(*member);
    if (--_walking == 0 && _holes > 0) Compact();
  }
  /// The first member for which `pick(T&)` holds, or none.
  template <class Pick>
  T* First(Pick&& pick) const {
    for (const Entry& entry : _entries)
      if (entry.member && pick(*entry.member)) return entry.member;
    return nullptr;
  }
  std::size_t Count() const { return _entries.size() - _holes; }

 private:
  struct Entry {
    T* member;
    std::size_t* slot;
  };
  void Compact() {
    std::size_t kept = 0;
    for (const Entry& entry : _entries) {
      if (!entry.member) continue;
      *entry.slot = kept;
      _entries[kept++] = entry;
    }
    _entries.resize(kept);
    _holes = 0;
  }

  std::vector<Entry> _entries;
  std::size_t _holes = 0;
  int _walking = 0;
};

}  // namespace Tamber::Engine
