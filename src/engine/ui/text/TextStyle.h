#pragma once
// How a label sets its text when the markup says nothing else: the base size and colour
// (which rich-text tags change per run), alignment inside the label's box, and wrapping.
#include "engine/core/Color.h"

namespace Tamber::Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
  float FontSize = 36.0f;  ///< em size in canvas units
  Color TextColor = Color::White();
  HorizontalAlignment Horizontal = HorizontalAlignment::Left;
  VerticalAlignment Vertical = VerticalAlignment::Top;
  bool Wrap = true;  ///< break lines at spaces to stay inside the box's width
  /// Stay inside the box: a text that would overflow it shrinks (down to `FitFloor` of its
  /// size), and wrapped lines are balanced so that no word is left alone on the last. Off for
  /// a text that scrolls (its box grows to it).
  bool Fit = true;
  static constexpr float FitFloor = 0.6f;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace Tamber::Engine
