/*
 * Decides whether an area catches the pointer, from what its canvas last wrote while that stamp is
 * current, otherwise from its own chain of parents.
 */
#include "engine/ui/HitArea.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/FadeGroup.h"

namespace Tamber::Engine {

namespace {
bool ParentsBlock(const GameObject& object) {
  // Starts at the object itself, so a group on it counts too; one that does not block is enough to
  // refuse.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (const FadeGroup* group = t->Owner().GetComponent<FadeGroup>(); group && !group->BlocksPointer()) return false;
  return true;
}
}  // namespace

void HitArea::Awake() {
  Owner().GetScene().Registry<HitArea>().Add(*this, _registrySlot);
  _canvases = &Canvases::Of(Owner().GetScene());
  _canvases->MarkChanged();
}

void HitArea::OnDestroy() {
  Owner().GetScene().Registry<HitArea>().Remove(_registrySlot);
  _canvases->MarkChanged();
}

// A stamp of 0 is the starting value: no canvas has written to this area.
bool HitArea::OnCanvas() const { return _treeStamp != 0 && _treeStamp == _canvases->TreeStamp(); }

std::uint64_t HitArea::DrawOrder() const { return OnCanvas() ? _drawOrder : 0; }

Button* HitArea::ClickTarget() const { return OnCanvas() ? _clickTarget : nullptr; }

bool HitArea::CatchesPointer() const {
  if (!_raycastTarget) return false;
  if (OnCanvas()) return _canvasLetsThrough;
  return Owner().ActiveInHierarchy() && ParentsBlock(Owner());
}

}  // namespace Tamber::Engine
