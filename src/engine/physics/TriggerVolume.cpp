#include "engine/physics/TriggerVolume.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

bool Bounds::Overlaps(const Bounds& other) const {
  const Vec3 gap = glm::abs(Center - other.Center) - (HalfExtents + other.HalfExtents);
  return gap.x <= 0.0f && gap.y <= 0.0f && gap.z <= 0.0f;
}

void TriggerVolume::Awake() { Owner().GetScene().Contacts().Register(*this); }
void TriggerVolume::OnDestroy() { Owner().GetScene().Contacts().Unregister(*this); }

Bounds TriggerVolume::WorldBounds() const {
  const Transform& transform = GetTransform();
  const Vec3 scale = glm::abs(transform.LossyScale());
  const Vec3 center = transform.TransformPoint(_center);
  if (_shape == Shape::Sphere) {
    const float radius = 0.5f * _size.x * std::fmax(scale.x, std::fmax(scale.y, scale.z));
    return {center, Vec3(radius)};
  }
  // The enclosing box of a rotated box: |R| applied to the half extents.
  const glm::mat3 rotation = glm::mat3_cast(static_cast<const glm::quat&>(transform.Rotation()));
  const Vec3 half = 0.5f * _size * scale;
  Vec3 extents{0.0f};
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(rotation[axis]) * half[axis];
  return {center, extents};
}

bool TriggerVolume::TouchesAt(Bounds mine, const Vec3& center, const TriggerVolume& other,
                              const Bounds& theirs) const {
  mine.Center = center;
  if (_shape == Shape::Sphere && other._shape == Shape::Sphere) {
    const float reach = mine.HalfExtents.x + theirs.HalfExtents.x;
    const Vec3 apart = mine.Center - theirs.Center;
    return glm::dot(apart, apart) <= reach * reach;
  }
  return mine.Overlaps(theirs);
}

}  // namespace Tamber::Engine
