#pragma once
// Where an object stands: its pose relative to its parent, and the world pose derived from
// the chain of parents. Poses are computed on demand; hierarchies here are a few levels deep.
// Every change takes a fresh stamp from the scene, so a cache of something derived from the
// world pose (a trigger volume's bounds) can tell whether it still holds.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace Tamber::Engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return *_owner; }
  Transform* Parent() const { return _parent; }
  const std::vector<Transform*>& Children() const { return _children; }
  /// Re-parents; by default the world pose stays where it was (local values change).
  void SetParent(Transform* parent, bool worldPoseStays = true);
  bool IsChildOf(const Transform& ancestor) const;

  const Vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vec3& position) { _localPosition = position, Touch(); }
  const Quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& rotation) { _localRotation = rotation, Touch(); }
  const Vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec3& scale) { _localScale = scale, Touch(); }
  /// Grows whenever the world pose may have changed (this transform's or a parent's pose,
  /// or the parent itself); equal stamps mean the same world pose.
  std::uint64_t WorldPoseStamp() const;

  Vec3 Position() const;
  void SetPosition(const Vec3& worldPosition);
  Quat Rotation() const;
  void SetRotation(const Quat& worldRotation);
  /// World scale as the product of the chain's scales (exact without rotated non-uniform scale).
  Vec3 LossyScale() const;
  void SetLossyScale(const Vec3& worldScale);

  glm::mat4 LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& localPoint) const;
  Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
  Vec3 TransformDirection(const Vec3& localDirection) const { return Rotation() * localDirection; }

 private:
  friend class Scene;
  void Detach();
  void Touch();

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vec3 _localPosition{0.0f};
  Quat _localRotation;
  Vec3 _localScale{1.0f};
  std::uint64_t _poseStamp = 0;
};

}  // namespace Tamber::Engine
