#pragma once
// Turns a glyph's anti-aliased coverage into a signed distance field: the exact Euclidean
// distance of every texel to the outline, found in two linear passes of the squared
// distance transform (Felzenszwalb and Huttenlocher) over the texels inside and outside.
// Partial coverage places the outline within its texel, so edges keep sub-texel accuracy.
// It is here because the outline-based field of the font library takes several times the
// start-up budget for the game's character set; it stays available to check this one.
#include <cstdint>
#include <vector>

namespace Tamber::Platform {

class DistanceField {
 public:
  /// `coverage` is width × height (0 outside, 255 inside), rows packed. Each output texel,
  /// written to `out` with rows `outStride` apart, holds `edgeValue` on the outline and
  /// changes by edgeValue / spread per texel of distance, larger inside, clamped to 0 … 255.
  void FromCoverage(const std::uint8_t* coverage, int width, int height, float spread, std::uint8_t edgeValue,
                    std::uint8_t* out, int outStride);

 private:
  void Transform(std::vector<float>& grid, int width, int height);
  void Transform1d(float* values, int count, int stride);

  std::vector<float> _outside, _inside;  // squared distances to the nearest texel across the outline
  std::vector<float> _distances, _boundaries;
  std::vector<int> _parabolas;
};

}  // namespace Tamber::Platform
