#include "engine/ui/EventSystem.h"

#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HitArea.h"

namespace Tamber::Engine {

namespace {
bool PointerBlockedOnTheWayUp(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (const FadeGroup* group = t->Owner().GetComponent<FadeGroup>(); group && !group->BlocksPointer()) return false;
  return true;
}
}  // namespace

void EventSystem::RaycastAll(const Vec2& screenPosition, std::vector<HitArea*>& hits) const {
  hits.clear();
  _scene.Registry<HitArea>().ForEach([&](HitArea& area) {
    if (!area.RaycastTarget() || !area.Rect().Contains(screenPosition) || !area.Owner().ActiveInHierarchy()) return;
    if (PointerBlockedOnTheWayUp(area.Owner())) hits.push_back(&area);
  });
}

}  // namespace Tamber::Engine
