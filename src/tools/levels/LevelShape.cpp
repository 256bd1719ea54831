#include "tools/levels/LevelShape.h"

#include <algorithm>

namespace Tamber::Zemrold {

namespace {

char Glyph(const LevelLayout& level, Engine::Vec2i cell, bool quarterTurned) {
  if (cell == level.Spawn) {
    switch (level.SpawnOrientation) {
      case DonutOrientation::Laying:
        return 'S';
      // A quarter turn stands a horizontal ring vertical and the other way round.
      case DonutOrientation::StandingHorizontal:
        return quarterTurned ? 'V' : 'H';
      case DonutOrientation::StandingVertical:
        return quarterTurned ? 'H' : 'V';
    }
  }
  if (level.Finish && *level.Finish == cell) return 'F';
  return level.HasBlockerAt(cell) ? '#' : '.';
}

/// The level drawn after one of the eight turns and mirrors: `swap` exchanges x and y, the
/// flips count from the far edge.
std::string Drawn(const LevelLayout& level, bool swap, bool flipX, bool flipY) {
  const Engine::Vec2i size = level.Size();
  const int width = swap ? size.y : size.x, height = swap ? size.x : size.y;
  std::string text = std::to_string(width) + "x" + std::to_string(height) + "\n";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Engine::Vec2i cell = swap ? Engine::Vec2i{y, x} : Engine::Vec2i{x, y};
      if (flipX) cell.x = size.x - 1 - cell.x;
      if (flipY) cell.y = size.y - 1 - cell.y;
      text.push_back(Glyph(level, cell, swap));
    }
    text.push_back('\n');
  }
  return text;
}

}  // namespace

std::string LevelShape::Canonical(const LevelLayout& level) {
  std::string smallest;
  for (int form = 0; form < 8; ++form) {
    std::string text = Drawn(level, form & 1, form & 2, form & 4);
    if (smallest.empty() || text < smallest) smallest = std::move(text);
  }
  return smallest;
}

}  // namespace Tamber::Zemrold
