#include "engine/physics/TriggerVolume.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Contacts.h"
#include "engine/scene/GameObject.h"

namespace Tamber::Engine {

namespace {
/// Whether a box with half extents `half`, turned by `rotation` about `center`, touches a
/// sphere: the sphere's centre is taken into the box's own axes and compared with the
/// nearest point of the box, so a tilted box does not reach as far as its enclosing box.
bool BoxTouchesSphere(const Vec3& center, const glm::quat& rotation, const Vec3& half, const Vec3& sphereCenter,
                      float radius) {
  const Vec3 local = glm::inverse(rotation) * (sphereCenter - center);
  const Vec3 apart = local - glm::clamp(local, -half, half);
  return glm::dot(apart, apart) <= radius * radius;
}
}  // namespace

void TriggerVolume::Awake() { Contacts::Of(Owner().GetScene()).Register(*this); }

void TriggerVolume::SetReportsContacts(bool reports) {
  if (reports == _reportsContacts) return;
  _reportsContacts = reports;
  Contacts::Of(Owner().GetScene()).SetReporting(*this, reports);
}
void TriggerVolume::OnDestroy() { Contacts::Of(Owner().GetScene()).Unregister(*this); }

Bounds TriggerVolume::WorldBounds() const {
  const std::uint64_t stamp = GetTransform().WorldPoseStamp();
  if (!_boundsKnown || stamp != _boundsStamp) {
    _bounds = ComputeWorldBounds();
    _boundsStamp = stamp;
    _boundsKnown = true;
  }
  return _bounds;
}

Bounds TriggerVolume::ComputeWorldBounds() const {
  const Transform& transform = GetTransform();
  const Vec3 scale = glm::abs(transform.LossyScale());
  const Vec3 center = transform.TransformPoint(_center);
  if (_shape == Shape::Sphere) {
    const float radius = 0.5f * _size.x * std::fmax(scale.x, std::fmax(scale.y, scale.z));
    return {center, Vec3(radius)};
  }
  // The enclosing box of a rotated box: |R| applied to the half extents.
  const glm::mat3 rotation = glm::mat3_cast(static_cast<const glm::quat&>(transform.Rotation()));
  const Vec3 half = HalfSize();
  Vec3 extents{0.0f};
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(rotation[axis]) * half[axis];
  return {center, extents};
}

Vec3 TriggerVolume::HalfSize() const { return 0.5f * _size * glm::abs(GetTransform().LossyScale()); }

bool TriggerVolume::TouchesAt(Bounds mine, const Vec3& center, const TriggerVolume& other,
                              const Bounds& theirs) const {
  mine.Center = center;
  if (_shape == Shape::Sphere && other._shape == Shape::Sphere) {
    const float reach = mine.HalfExtents.x + theirs.HalfExtents.x;
    const Vec3 apart = mine.Center - theirs.Center;
    return glm::dot(apart, apart) <= reach * reach;
  }
  if (_shape == Shape::Box && other._shape == Shape::Sphere)
    return BoxTouchesSphere(mine.Center, static_cast<const glm::quat&>(GetTransform().Rotation()), HalfSize(),
                            theirs.Center, theirs.HalfExtents.x);
  if (_shape == Shape::Sphere && other._shape == Shape::Box)
    return BoxTouchesSphere(theirs.Center, static_cast<const glm::quat&>(other.GetTransform().Rotation()),
                            other.HalfSize(), mine.Center, mine.HalfExtents.x);
  return mine.Overlaps(theirs);
}

}  // namespace Tamber::Engine
