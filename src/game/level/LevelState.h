#pragma once
#include <cstdint>

namespace Tamber::Zemrold {

/// Where the level being played stands. `Restarted` never rests: the level is rebuilt at once.
enum class LevelState : std::int32_t { Created = 0, Playing = 1, Completed = 2, Restarted = 3 };

}  // namespace Tamber::Zemrold
