/*
 * Builds rotations from angles in degrees and reads them back, compares values within a tolerance,
 * and rounds world positions to grid cells. Euler multiplies three axis turns and EulerAngles
 * undoes exactly that order, so the two must change together.
 */
#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Tamber::Engine {

namespace {
const Vec3 XAxis{1, 0, 0}, YAxis{0, 1, 0}, ZAxis{0, 0, 1};

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative can round to 360 itself, and an angle just short of a turn is
  // taken as zero: 359.99995 becomes 0.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  // The axis may have any length except zero, which cannot be normalised.
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat Quat::Euler(float x, float y, float z) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(y, YAxis) * AngleAxis(x, XAxis) * AngleAxis(z, ZAxis);
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Y * X * Z: read the rotation matrix's entries.
  const glm::mat3 m = glm::mat3_cast(static_cast<const glm::quat&>(*this));
  // m[col][row]; for R = Ry Rx Rz: R[2][1] (row 1, col 2) = -sin(x).
  const float sx = -m[2][1];
  float x, y, z;
  // Beyond this limit cos(x) is nearly 0, and so are both arguments of each atan2 here, which
  // would leave y and z to rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // With z taken as 0 the first column is (cos y, 0, -sin y), which gives y back.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float Quat::Angle(const Quat& a, const Quat& b) {
  const float d = std::fabs(glm::dot(static_cast<const glm::quat&>(a), static_cast<const glm::quat&>(b)));
  // The absolute value above treats q and -q as one rotation; this clamp keeps acos from giving
  // NaN when rounding lifts the dot product past 1.
  return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
}

bool Approximately(const Vec3& a, const Vec3& b, float epsilon) {
  return Approximately(a.x, b.x, epsilon) && Approximately(a.y, b.y, epsilon) &&
         Approximately(a.z, b.z, epsilon);
}

bool Approximately(const Quat& a, const Quat& b, float epsilon) {
  const float d = glm::dot(static_cast<const glm::quat&>(a), static_cast<const glm::quat&>(b));
  return std::fabs(std::fabs(d) - 1.0f) <= epsilon;
}

// Under the default rounding mode 0.5 gives 0, while 1.5 and 2.5 both give 2.
int RoundToCell(float value) { return static_cast<int>(std::nearbyint(value)); }

Vec2i CellOf(const Vec3& worldPosition) {
  return {RoundToCell(worldPosition.x), RoundToCell(worldPosition.z)};
}

}  // namespace Tamber::Engine
