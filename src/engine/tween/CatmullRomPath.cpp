#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Tamber::Engine {

namespace {
// Centripetal knot spacing: the square root of the chord length. Coincident points would
// give a zero interval, so they borrow a neighbour's.
float KnotInterval(const Vec3& a, const Vec3& b) { return std::sqrt(glm::length(b - a)); }
constexpr float TinyInterval = 1e-4f;

// Cubic Hermite on one number: from a to b over x in [0, 1] with end slopes ma and mb.
float Hermite(float a, float b, float ma, float mb, float x) {
  const float x2 = x * x, x3 = x2 * x;
  return (2 * x3 - 3 * x2 + 1) * a + (x3 - 2 * x2 + x) * ma + (-2 * x3 + 3 * x2) * b + (x3 - x2) * mb;
}
}  // namespace

void CatmullRomPath::Build(const Vec3& start, std::span<const Vec3> points, int samplesPerSegment) {
  _samplesPerSegment = std::max(1, samplesPerSegment);
  _points.clear();
  _points.push_back(start);
  _points.insert(_points.end(), points.begin(), points.end());

  // Simpson's rule on the speed over each sample interval: far closer to the true arc
  // length than summing chords, and consistent with the velocities At() relies on.
  _lengths.clear();
  _lengths.push_back(0.0f);
  const float step = Step();
  for (std::size_t index = 0; index + 1 < _points.size(); ++index) {
    const Segment segment = SegmentAt(index);
    for (int i = 0; i < _samplesPerSegment; ++i) {
      const float s = static_cast<float>(i) * step;
      const float speeds = glm::length(segment.Velocity(s)) + 4.0f * glm::length(segment.Velocity(s + step / 2)) +
                           glm::length(segment.Velocity(s + step));
      _lengths.push_back(_lengths.back() + speeds * step / 6.0f);
    }
  }
}

Vec3 CatmullRomPath::At(float distance) const {
  if (_points.size() < 2 || distance <= 0.0f) return _points.empty() ? Vec3(0.0f) : _points.front();
  if (distance >= Length()) return _points.back();
  // The sample interval holding the distance; samples never straddle two segments.
  const auto upper = std::lower_bound(_lengths.begin() + 1, _lengths.end(), distance);
  const auto sample = static_cast<std::size_t>(upper - _lengths.begin()) - 1;
  const std::size_t index = std::min(sample / static_cast<std::size_t>(_samplesPerSegment), _points.size() - 2);
  const Segment segment = SegmentAt(index);

  // Within the interval, map distance to curve parameter with a cubic whose slopes are the
  // curve's own (parameter per unit length), capped so the cubic cannot run backwards.
  // Interpolating the parameter linearly instead would surge and lag near tight corners.
  const float step = Step(), begin = static_cast<float>(sample % _samplesPerSegment) * step;
  const float span = *upper - _lengths[sample];
  if (span <= 0.0f) return segment.At(begin);
  const float cap = 3.0f * step;  // parameter change over the interval, times three
  auto slope = [&](float s) {
    const float speed = glm::length(segment.Velocity(s));
    return speed * cap > span ? span / speed : cap;
  };
  const float within = (distance - _lengths[sample]) / span;
  const float s = Hermite(begin, begin + step, slope(begin), slope(begin + step), within);
  return segment.At(std::clamp(s, 0.0f, 1.0f));
}

CatmullRomPath::Segment CatmullRomPath::SegmentAt(std::size_t index) const {
  const Vec3& p1 = _points[index];
  const Vec3& p2 = _points[index + 1];
  // Past the ends, mirror the neighbour so the curve leaves and arrives along the chord.
  const Vec3 p0 = index > 0 ? _points[index - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = index + 2 < _points.size() ? _points[index + 2] : 2.0f * p2 - p1;

  float d1 = KnotInterval(p1, p2);
  if (d1 < TinyInterval) return {p1, Vec3(0.0f), p2, Vec3(0.0f)};
  float d0 = KnotInterval(p0, p1), d2 = KnotInterval(p2, p3);
  if (d0 < TinyInterval) d0 = d1;
  if (d2 < TinyInterval) d2 = d1;
  // Tangents of the non-uniform curve at p1 and p2, rescaled to the segment's [0, 1].
  const Vec3 m1 = d1 * ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1);
  const Vec3 m2 = d1 * ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2);
  return {p1, m1, p2, m2};
}

Vec3 CatmullRomPath::Segment::At(float s) const {
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p1 + (s3 - 2 * s2 + s) * m1 + (-2 * s3 + 3 * s2) * p2 + (s3 - s2) * m2;
}

Vec3 CatmullRomPath::Segment::Velocity(float s) const {
  const float s2 = s * s;
  return (6 * s2 - 6 * s) * p1 + (3 * s2 - 4 * s + 1) * m1 + (-6 * s2 + 6 * s) * p2 + (3 * s2 - 2 * s) * m2;
}

}  // namespace Tamber::Engine
