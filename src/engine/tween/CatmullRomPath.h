#pragma once
// A smooth curve through a list of points (centripetal Catmull-Rom, so sharp corners do not
// loop or cusp), measured by arc length so that a follower can move along it at constant
// speed. Rebuilding keeps the buffers, so a pooled tween reuses them path after path.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Tamber::Engine {

class CatmullRomPath {
 public:
  /// The curve from `start` through every point in order; `samplesPerSegment` sets how
  /// finely arc length is measured.
  void Build(const Vec3& start, std::span<const Vec3> points, int samplesPerSegment);
  float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
  /// The point `distance` along the curve, clamped to its ends (which are exact).
  Vec3 At(float distance) const;

 private:
  // One segment as a cubic Hermite over s in [0, 1].
  struct Segment {
    Vec3 p1, m1, p2, m2;
    Vec3 At(float s) const;
    Vec3 Velocity(float s) const;
  };
  Segment SegmentAt(std::size_t index) const;
  float Step() const { return 1.0f / static_cast<float>(_samplesPerSegment); }

  std::vector<Vec3> _points;
  std::vector<float> _lengths;  // arc length from the start to each sample
  int _samplesPerSegment = 1;
};

}  // namespace Tamber::Engine
