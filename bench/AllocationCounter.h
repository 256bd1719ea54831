#pragma once
// Counts every heap allocation the bench program makes, so a benchmark can report how many
// happened inside its timed loop. The program's global operator new is replaced by one that
// only bumps a counter before allocating as usual; benchmarks that never ask are unaffected.
#include <cstdint>

namespace Tamber::Bench {

class AllocationCounter {
 public:
  /// Allocations since the program started.
  static std::uint64_t Count();
};

}  // namespace Tamber::Bench
