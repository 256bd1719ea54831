#pragma once
// The engine's vector and rotation types. glm does the arithmetic; these names are the
// ones the game speaks in. World convention: cell (x, y) is the point (x, 0, y), +z is
// the grid's up; rotations are built from Euler angles in degrees, z first, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tamber::Engine {

using Vec2i = glm::ivec2;
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

/// A whole turn in radians.
inline constexpr float Tau = 6.28318530718f;

/// A rotation. Compose with `*` (right-hand side applied first); rotate a vector with `q * v`.
struct Quat : glm::quat {
  Quat() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
  Quat(const glm::quat& q) : glm::quat(q) {}  // NOLINT: glm results convert back freely
  Quat(float w, float x, float y, float z) : glm::quat(w, x, y, z) {}

  static Quat Identity() { return {}; }
  /// Degrees about x, y and z; applied z first, then x, then y.
  static Quat Euler(float x, float y, float z);
  static Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quat AngleAxis(float degrees, const Vec3& axis);
  /// The Euler angles (degrees, each in [0, 360)) that `Euler` turns back into this rotation.
  Vec3 EulerAngles() const;
  /// The angle in degrees between two rotations (0 … 180).
  static float Angle(const Quat& a, const Quat& b);
};

inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return (a > b ? a - b : b - a) <= epsilon; }
bool Approximately(const Vec3& a, const Vec3& b, float epsilon = 1e-5f);
/// Same rotation, up to the sign of the quaternion.
bool Approximately(const Quat& a, const Quat& b, float epsilon = 1e-5f);

/// Rounds half to even, as cells are derived from world positions.
int RoundToCell(float value);
Vec2i CellOf(const Vec3& worldPosition);

}  // namespace Tamber::Engine
