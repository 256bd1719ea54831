#pragma once
#include <cstdint>

namespace Tamber::Zemrold {

/// A swipe's direction on the screen; the same names and values as the donut's directions.
enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Tamber::Zemrold
