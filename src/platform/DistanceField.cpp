/*
 * FromCoverage seeds two grids with squared distances, runs Transform over each and writes the
 * difference of their roots as bytes. Transform works in place, handing each column and then each
 * row to Transform1d. The member vectors are scratch space reused between calls, so one object
 * must not serve two threads at once.
 */
#include "platform/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace Tamber::Platform {
namespace {
// Large but finite: the difference of two such values is 0, where infinities would give NaN.
constexpr float Far = 1e20f;
}

void DistanceField::FromCoverage(const std::uint8_t* coverage, int width, int height, float spread,
                                 std::uint8_t edgeValue, std::uint8_t* out, int outStride) {
  if (width <= 0 || height <= 0) return;
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  _outside.resize(count);
  _inside.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float covered = static_cast<float>(coverage[i]) / 255.0f;
    if (covered >= 1.0f) {
      _outside[i] = 0.0f, _inside[i] = Far;
    } else if (covered <= 0.0f) {
      _outside[i] = Far, _inside[i] = 0.0f;
    } else {
      // The outline crosses this texel: its centre lies (0.5 − coverage) texels outside it.
      const float offset = 0.5f - covered;
      // Coverage 51 is 0.2, so the offset is 0.3: _outside gets 0.09 and _inside 0.
      _outside[i] = offset > 0.0f ? offset * offset : 0.0f;
      _inside[i] = offset < 0.0f ? offset * offset : 0.0f;
    }
  }
  Transform(_outside, width, height);
  Transform(_inside, width, height);
  // The spread must not be zero. With edgeValue 128 and spread 8 a texel is worth 16: two texels
  // outside give 96, two inside 160.
  const float valuePerTexel = static_cast<float>(edgeValue) / spread;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      const float distance = std::sqrt(_outside[i]) - std::sqrt(_inside[i]);  // positive outside
      const float value = static_cast<float>(edgeValue) - distance * valuePerTexel;
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(outStride) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
}

void DistanceField::Transform(std::vector<float>& grid, int width, int height) {
  const auto longest = static_cast<std::size_t>(std::max(width, height));
  _distances.resize(longest);
  _parabolas.resize(longest);
  // One more than the parabolas, since z[k + 1] closes the last range.
  _boundaries.resize(longest + 1);
  for (int x = 0; x < width; ++x) Transform1d(grid.data() + x, height, width);
  for (int y = 0; y < height; ++y) Transform1d(grid.data() + static_cast<std::size_t>(y) * width, width, 1);
}

// The lower envelope of the parabolas rooted at each sample, read back at every sample.
void DistanceField::Transform1d(float* values, int count, int stride) {
  auto at = [&](int i) -> float& { return values[static_cast<std::ptrdiff_t>(i) * stride]; };
  // Where the parabolas rooted at q and r cross; q and r must differ. Roots 4 and 0, both of
  // height 0, cross at 16 / 8 = 2.
  auto intersection = [&](int q, int r) {
    return ((at(q) + static_cast<float>(q * q)) - (at(r) + static_cast<float>(r * r))) /
           static_cast<float>(2 * (q - r));
  };
  int* v = _parabolas.data();
  float* z = _boundaries.data();
  int k = 0;
  v[0] = 0;
  z[0] = -Far;
  z[1] = Far;
  for (int q = 1; q < count; ++q) {
    // Parabola v[k] is lowest between z[k] and z[k + 1]. A crossing at or before z[k] leaves it no
    // range, so it is dropped and the one before is tried.
    float s = intersection(q, v[k]);
    while (k > 0 && s <= z[k]) s = intersection(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = Far;
  }
  k = 0;
  for (int q = 0; q < count; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float d = static_cast<float>(q - v[k]);
    // Kept apart until the loop ends, because later samples still read the old heights.
    _distances[static_cast<std::size_t>(q)] = d * d + at(v[k]);
  }
  for (int q = 0; q < count; ++q) at(q) = _distances[static_cast<std::size_t>(q)];
}

}  // namespace Tamber::Platform
