#pragma once
// A trigger volume: a box or a sphere on an object that reports when another volume starts
// to touch it. Volumes marked as reporting (the donut's) are checked against every other
// enabled volume each frame, along the path they moved, so fast moves do not skip contacts.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class TriggerVolume;

/// Implemented by components on a reporting volume's object to hear its contacts.
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(TriggerVolume& other) = 0;
};

/// A world-axis box: centre and half extents.
struct Bounds {
  Vec3 Center{0.0f};
  Vec3 HalfExtents{0.0f};
  bool Overlaps(const Bounds& other) const {
    const Vec3 gap = glm::abs(Center - other.Center) - (HalfExtents + other.HalfExtents);
    return gap.x <= 0.0f && gap.y <= 0.0f && gap.z <= 0.0f;
  }
};

class TriggerVolume : public Component {
 public:
  enum class Shape { Box, Sphere };

  TriggerVolume(Shape shape, const Vec3& size, const Vec3& center = Vec3(0.0f))
      : _shape(shape), _size(size), _center(center) {}

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool ReportsContacts() const { return _reportsContacts; }
  /// A reporting volume is checked against every other one each frame (the donut's touch).
  void SetReportsContacts(bool reports);
  Shape GetShape() const { return _shape; }
  /// Box extents, or the sphere's diameter in x; in the object's local units.
  const Vec3& Size() const { return _size; }

  /// The volume jumped (placed, not moved): its next contacts are checked where it is now,
  /// not along the way from where it was.
  void ResetPath() { _pathReset = true; }
  bool TakePathReset() { return std::exchange(_pathReset, false); }

  /// The world box this volume fills now (a rotated box's enclosing box; a sphere's box);
  /// kept until its transform or a parent's moves.
  Bounds WorldBounds() const;
  /// A box's half extents along its own axes, in world units.
  Vec3 HalfSize() const;
  /// Whether this volume, its box `mine` moved to `center`, touches `other` filling `theirs`.
  /// A box meets a sphere as the turned box it is; two boxes meet by their enclosing boxes.
  bool TouchesAt(Bounds mine, const Vec3& center, const TriggerVolume& other, const Bounds& theirs) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Contacts;
  Bounds ComputeWorldBounds() const;

  Shape _shape;
  Vec3 _size;
  Vec3 _center;
  bool _enabled = true;
  bool _reportsContacts = false;
  bool _pathReset = false;
  std::size_t _contactSlot = static_cast<std::size_t>(-1);
  mutable Bounds _bounds;
  mutable std::uint64_t _boundsStamp = 0;
  mutable bool _boundsKnown = false;
};

}  // namespace Tamber::Engine
