#pragma once
// Hands small records from one thread to one other without a lock: the frame pushes, the
// audio callback pops. A fixed ring of copies: neither side allocates or waits; a push into
// a full ring is refused and the caller decides what that means.
#include <array>
#include <atomic>
#include <cstddef>

namespace Tamber::Engine {

template <class T, std::size_t Capacity>
class HandOverQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  /// Producer side. False when the ring is full.
  bool Push(const T& item) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) == Capacity) return false;
    _items[tail & (Capacity - 1)] = item;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }

  /// Consumer side. False when nothing is waiting.
  bool Pop(T& item) {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return false;
    item = _items[head & (Capacity - 1)];
    _head.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> _items{};
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace Tamber::Engine
