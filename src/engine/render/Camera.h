#pragma once
// The scene's eye: a perspective camera looking along its object's forward (+z) with its
// up along +y. The world is left-handed (x right, y up, z forward), so a camera turned by
// Euler (90, 0, 0) looks down on the floor with +x to the right of the screen and the grid's
// up (+z) to its top. The game sets the aspect from the window it is shown in; renderers
// only read it.
#include <cstddef>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearPlane() const { return _near; }
  float FarPlane() const { return _far; }
  void SetClipPlanes(float nearPlane, float farPlane) { _near = nearPlane, _far = farPlane; }
  /// Width divided by height.
  float Aspect() const { return _aspect; }
  void SetAspect(float aspect) { _aspect = aspect; }
  const Color& Background() const { return _background; }
  void SetBackground(const Color& color) { _background = color; }

  /// Fits what the camera sees into part of the window: the picture is scaled by `zoom`
  /// about the window's centre, then moved by `shift` (both in normalised device units,
  /// -1 … 1 across the window). (1, 0) shows the plain perspective.
  void SetFraming(float zoom, const Vec2& shift) { _zoom = zoom, _shift = shift; }
  float Zoom() const { return _zoom; }
  const Vec2& Shift() const { return _shift; }

  /// World to OpenGL's right-handed eye space (the z flip turns our left-handed world).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  /// A world point in pixels from the viewport's bottom-left corner; z is the distance in
  /// front of the camera (negative behind it).
  Vec3 WorldToViewportPoint(const Vec3& world, const Vec2& viewportSize) const;

 protected:
  /// Joins the scene's registry of cameras; leaves it when destroyed.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::size_t _registrySlot = static_cast<std::size_t>(-1);
  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 100.0f;
  float _aspect = 9.0f / 16.0f;
  float _zoom = 1.0f;
  Vec2 _shift{0.0f};
  Color _background{0.95f, 0.93f, 0.89f, 1.0f};
};

}  // namespace Tamber::Engine
