#include "engine/render/Camera.h"

#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace Tamber::Engine {

void Camera::Awake() { Owner().GetScene().Registry<Camera>().Add(*this, _registrySlot); }
void Camera::OnDestroy() { Owner().GetScene().Registry<Camera>().Remove(_registrySlot); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                         glm::mat4_cast(static_cast<const glm::quat&>(transform.Rotation()));
  return glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  // The framing acts on clip space: x' = zoom x + shift w, so after the divide the picture
  // is scaled and moved in the window, depth untouched.
  glm::mat4 framing(1.0f);
  framing[0][0] = framing[1][1] = _zoom;
  framing[3][0] = _shift.x;
  framing[3][1] = _shift.y;
  return framing * glm::perspective(glm::radians(_fieldOfView), _aspect, _near, _far);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, const Vec2& viewportSize) const {
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * eye;
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * viewportSize.x, (ndc.y * 0.5f + 0.5f) * viewportSize.y, -eye.z};
}

}  // namespace Tamber::Engine
