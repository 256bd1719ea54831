#include "engine/ui/EventSystem.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/HitArea.h"

namespace Tamber::Engine {

void EventSystem::Process(const Input& input) {
  Canvases& canvases = Canvases::Of(_scene);
  canvases.Follow(input);
  canvases.Refresh(_scene);

  const PointerState& pointer = input.Pointer();
  HitArea* top = FindTopmost(pointer.Position);
  _taken = top != nullptr;
  _routed = true;
  _routedAt = pointer.Position;
  _routedFrame = Time::FrameCount();

  Button* under = top ? top->ClickTarget() : nullptr;
  if (under && !under->IsInteractable()) under = nullptr;
  if (pointer.WentDown) {
    if (Button* previous = _pressed.Get()) previous->SetPressed(false);
    _pressed = ObjectRef<Button>(under);
  }
  Button* pressed = _pressed.Get();
  if (!pressed) return;
  if (!pressed->IsInteractable()) {
    // Locked or hidden while held: this press can no longer click.
    _pressed.Reset();
    return;
  }
  // Held: it looks pressed only while the pointer stays on it.
  pressed->SetPressed(pointer.IsDown && under == pressed);
  if (pointer.IsDown) return;
  _pressed.Reset();
  if (under == pressed) pressed->Click();
}

bool EventSystem::IsOverUi(const Vec2& screenPosition) {
  if (_routed && _routedFrame == Time::FrameCount() && screenPosition == _routedAt) return _taken;
  return Topmost(screenPosition) != nullptr;
}

HitArea* EventSystem::Topmost(const Vec2& screenPosition) {
  Canvases::Of(_scene).Refresh(_scene);
  return FindTopmost(screenPosition);
}

bool EventSystem::LandsOn(const GameObject& object, const Vec2& screenPosition) {
  const HitArea* top = Topmost(screenPosition);
  for (const Transform* at = top ? &top->Owner().GetTransform() : nullptr; at; at = at->Parent())
    if (&at->Owner() == &object) return true;
  return false;
}

void EventSystem::RaycastAll(const Vec2& screenPosition, std::vector<HitArea*>& hits) {
  Canvases::Of(_scene).Refresh(_scene);
  hits.clear();
  _scene.Registry<HitArea>().ForEach([&](HitArea& area) {
    if (area.Rect().Contains(screenPosition) && area.CatchesPointer()) hits.push_back(&area);
  });
  // Topmost first, areas of equal order in joining order: an insertion sort, as the list is
  // short and std::stable_sort may allocate.
  for (std::size_t i = 1; i < hits.size(); ++i)
    for (std::size_t j = i; j > 0 && hits[j - 1]->DrawOrder() < hits[j]->DrawOrder(); --j)
      std::swap(hits[j - 1], hits[j]);
}

HitArea* EventSystem::FindTopmost(const Vec2& screenPosition) {
  HitArea* top = nullptr;
  _scene.Registry<HitArea>().ForEach([&](HitArea& area) {
    // The rectangle first: it is the cheaper question, and most areas lie elsewhere.
    if (!area.Rect().Contains(screenPosition) || !area.CatchesPointer()) return;
    if (!top || area.DrawOrder() > top->DrawOrder()) top = &area;
  });
  return top;
}

void EventSystem::ClaimKeys() { _keysClaimedFrame = Time::FrameCount(); }
bool EventSystem::KeysClaimed() const { return _keysClaimedFrame >= Time::FrameCount() - 1; }

}  // namespace Tamber::Engine
