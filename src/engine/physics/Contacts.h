#pragma once
// Finds where reporting trigger volumes start to touch other volumes (frame step 7, after
// tweens have moved everything) and tells the listeners on the reporter's object. A
// reporter's path since the last frame is sampled, so a fast move cannot jump over an item.
// One per scene, as the scene's extension (`Contacts::Of`); the scene graph knows nothing of
// it. Volumes that have not moved keep their bounds from the frame they were last computed,
// and only those whose box meets the box the reporter swept are sampled along its path. The
// boxes are kept in one list beside the volumes, so that the walk over all of them each
// frame reads that list and each volume's pose stamp, not every volume's own object.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TriggerVolume.h"

namespace Tamber::Engine {

class Scene;
class Transform;

class Contacts {
 public:
  /// The scene's contacts, made on first use.
  static Contacts& Of(Scene& scene);

  void Register(TriggerVolume& volume);
  /// Safe from inside a listener: the volume is left out at once and dropped after the step.
  void Unregister(TriggerVolume& volume);
  /// A volume starts or stops being checked against the others each frame.
  void SetReporting(TriggerVolume& volume, bool reports);
  /// Reports every new contact; allocates nothing once its lists have grown.
  void Step();

 private:
  struct Reporter {
    TriggerVolume* volume;
    Vec3 lastCenter;
    bool hasLast;
    std::vector<const TriggerVolume*> touching;
  };

  void StepReporter(Reporter& reporter);
  void Notify(TriggerVolume& self);
  void DropUnregistered();

  // One registered volume: its transform, and its box as of its pose stamp.
  struct Known {
    TriggerVolume* volume;  // null once it has left, until the list is compacted
    const Transform* transform;
    std::uint64_t stamp;
    Bounds box;
    bool boxKnown;
  };
  const Bounds& BoxOf(Known& known);
  void Compact();

  std::vector<Known> _volumes;
  std::size_t _holes = 0;
  std::vector<Reporter> _reporters;
  std::vector<const TriggerVolume*> _touchingNow;  // scratch
  std::vector<TriggerVolume*> _entered;            // scratch
  bool _stepping = false;
  bool _hasDropped = false;
};

}  // namespace Tamber::Engine
