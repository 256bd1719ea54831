#pragma once
// How the donut rests on the grid and which way a swipe pushes it, with the cells each
// orientation covers around the donut's centre cell.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace Tamber::Zemrold {

enum class DonutOrientation : std::int32_t { Laying = 0, StandingHorizontal = 1, StandingVertical = 2 };

enum class DonutDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

/// Flat: the 3 x 3 block without its centre, which is the ring's hole.
inline constexpr std::array<Engine::Vec2i, 8> DonutLayingArea{
    {{1, 0}, {1, 1}, {-1, 0}, {-1, -1}, {0, 1}, {0, -1}, {-1, 1}, {1, -1}}};
/// Upright with the ring spanning grid x.
inline constexpr std::array<Engine::Vec2i, 3> DonutStandingHorizontalArea{{{0, 0}, {-1, 0}, {1, 0}}};
/// Upright with the ring spanning grid y.
inline constexpr std::array<Engine::Vec2i, 3> DonutStandingVerticalArea{{{0, 0}, {0, 1}, {0, -1}}};

inline std::span<const Engine::Vec2i> DonutArea(DonutOrientation orientation) {
  switch (orientation) {
    case DonutOrientation::StandingHorizontal:
      return DonutStandingHorizontalArea;
    case DonutOrientation::StandingVertical:
      return DonutStandingVerticalArea;
    case DonutOrientation::Laying:
      break;
  }
  return DonutLayingArea;
}

inline Engine::Vec2i DirectionVector(DonutDirection direction) {
  switch (direction) {
    case DonutDirection::Up:
      return {0, 1};
    case DonutDirection::Down:
      return {0, -1};
    case DonutDirection::Left:
      return {-1, 0};
    case DonutDirection::Right:
      return {1, 0};
  }
  return {0, 0};
}

inline constexpr std::array<DonutDirection, 4> AllDonutDirections{DonutDirection::Up, DonutDirection::Down,
                                                                  DonutDirection::Left, DonutDirection::Right};

inline std::string_view OrientationName(DonutOrientation orientation) {
  switch (orientation) {
    case DonutOrientation::Laying:
      return "Laying";
    case DonutOrientation::StandingHorizontal:
      return "StandingHorizontal";
    case DonutOrientation::StandingVertical:
      return "StandingVertical";
  }
  return "?";
}

inline std::optional<DonutOrientation> OrientationFromName(std::string_view name) {
  for (auto o : {DonutOrientation::Laying, DonutOrientation::StandingHorizontal, DonutOrientation::StandingVertical})
    if (OrientationName(o) == name) return o;
  return std::nullopt;
}

/// The swipe letters the level tool reads and writes: U, D, L, R.
inline char DirectionLetter(DonutDirection direction) { return "UDLR"[static_cast<int>(direction)]; }

inline std::optional<DonutDirection> DirectionFromLetter(char letter) {
  switch (letter) {
    case 'U':
      return DonutDirection::Up;
    case 'D':
      return DonutDirection::Down;
    case 'L':
      return DonutDirection::Left;
    case 'R':
      return DonutDirection::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace Tamber::Zemrold
