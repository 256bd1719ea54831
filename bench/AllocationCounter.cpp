/*
 * Routes every form of operator new defined here through one of two helpers, which add one to a
 * shared counter and then take memory from the C allocator. The throwing forms pass the result
 * through OrThrow, while the nothrow forms hand a null straight back. The deletes leave the
 * counter alone, so a caller measures a stretch of code by subtracting two readings of Count.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// These replacements are the program's new and delete, each pair over malloc and free; gcc
// sees a delete named for new and calls the pairing mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Constant-initialised, so it is ready for allocations made by other files' static constructors;
// atomic because any thread may allocate.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which OrThrow would take for exhausted memory.
  return std::malloc(size == 0 ? 1 : size);
}

// A size of 40 at alignment 32 becomes (40 + 31) / 32 * 32 = 64.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants the size to be a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* OrThrow(void* memory) {
  if (!memory) throw std::bad_alloc();
  return memory;
}
}  // namespace

// The total covers all threads, so a difference includes what others allocated meanwhile.
std::uint64_t Tamber::Bench::AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
// Skips OrThrow, since an exception leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
// Memory from aligned_alloc also goes back through free, so the alignment is not needed.
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
