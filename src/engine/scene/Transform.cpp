/*
 * Stores each pose relative to the parent and derives world values by recursing up the chain.
 * World setters do the reverse, converting through the parent into local values, and then take a
 * new stamp. Linking keeps both sides in step: a transform's parent pointer and its place in that
 * parent's child list change together.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

namespace {
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
  // A zero parent scale gives 0 instead of infinity: world 6 under parent 2 stores 3, under parent
  // 0 stores 0.
  auto divide = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPoseStays) {
  // Parenting to itself or to a descendant is refused, as the loop would make every walk up the
  // chain endless.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values are taken while the old parent is still linked; after Detach they would be
  // computed without it.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  Detach();
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  _owner->ParentChanged();
  Touch();
  // Runs once the new link is in place, because moving from an inactive parent to an active one
  // can make parked components ready to start.
  _owner->GetScene().RequeueParked(*_owner);
  if (!worldPoseStays) return;
  SetPosition(position);
  SetRotation(rotation);
  SetLossyScale(scale);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::Touch() { _poseStamp = _owner->GetScene().NextPoseStamp(); }

std::uint64_t Transform::WorldPoseStamp() const {
  std::uint64_t stamp = _poseStamp;
  // The highest stamp in the chain wins: own 5 under a parent at 9 gives 9. Any later change takes
  // a higher number than all before it, so the result rises without children being touched.
  for (const Transform* t = _parent; t; t = t->_parent) stamp = t->_poseStamp > stamp ? t->_poseStamp : stamp;
  return stamp;
}

void Transform::Detach() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

Vec3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const Vec3& worldPosition) {
  _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
  Touch();
}

Quat Transform::Rotation() const { return _parent ? Quat(_parent->Rotation() * _localRotation) : _localRotation; }

void Transform::SetRotation(const Quat& worldRotation) {
  // World rotation is parent * local, so the parent's inverse has to be multiplied on the left.
  _localRotation = _parent ? Quat(glm::inverse(_parent->Rotation()) * worldRotation) : worldRotation;
  Touch();
}

Vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetLossyScale(const Vec3& worldScale) {
  _localScale = _parent ? SafeDivide(worldScale, _parent->LossyScale()) : worldScale;
  Touch();
}

glm::mat4 Transform::LocalToWorld() const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, the position
  // as the last column (the same values the three matrix products give).
  glm::mat4 local = glm::mat4_cast(static_cast<const glm::quat&>(_localRotation));
  local[0] *= _localScale.x;
  local[1] *= _localScale.y;
  local[2] *= _localScale.z;
  local[3] = glm::vec4(_localPosition, 1.0f);
  return _parent ? _parent->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
  return Vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
  const glm::mat4 toWorld = LocalToWorld();
  // Most parents (the level's root) stand at the origin unturned: no inverse to take.
  if (toWorld == glm::mat4(1.0f)) return worldPoint;
  return Vec3(glm::inverse(toWorld) * glm::vec4(worldPoint, 1.0f));
}

}  // namespace Tamber::Engine
