#include "engine/ui/HitArea.h"

#include "engine/scene/Scene.h"

namespace Tamber::Engine {

void HitArea::Awake() { Owner().GetScene().Registry<HitArea>().Add(*this, _registrySlot); }
void HitArea::OnDestroy() { Owner().GetScene().Registry<HitArea>().Remove(_registrySlot); }

}  // namespace Tamber::Engine
