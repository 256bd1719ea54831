/*
 * Holds a colour and blends two of them linearly, alpha included.
 */
#pragma once
// RGBA colour, four floats from 0 to 1.
namespace Tamber::Engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // `t` is not clamped: from 0 to 1, 0.25 gives 0.25 but 1.5 overshoots to 1.5.
  static Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Tamber::Engine
