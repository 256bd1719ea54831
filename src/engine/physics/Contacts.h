#pragma once
// Finds where reporting trigger volumes start to touch other volumes (frame step 7, after
// tweens have moved everything) and tells the listeners on the reporter's object. A
// reporter's path since the last frame is sampled, so a fast move cannot jump over an item.
// One per scene, as the scene's extension (`Contacts::Of`); the scene graph knows nothing of
// it. Volumes that have not moved keep their bounds from the frame they were last computed,
// and only those whose box meets the box the reporter swept are sampled along its path.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/scene/ComponentRegistry.h"

namespace Tamber::Engine {

class Scene;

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

  ComponentRegistry<TriggerVolume> _volumes;
  std::vector<Reporter> _reporters;
  std::vector<const TriggerVolume*> _touchingNow;  // scratch
  std::vector<TriggerVolume*> _entered;            // scratch
  bool _stepping = false;
  bool _hasDropped = false;
};

}  // namespace Tamber::Engine
