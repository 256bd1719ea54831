/*
 * Creates objects in reusable slots, takes their components through start and update, and destroys
 * them in two phases. A new component waits in the pending list, is parked if its object is
 * inactive when its turn comes, and joins the update list once started. Destruction marks a whole
 * subtree and takes it off these lists at once, while the memory stays valid until FreeDestroyed,
 * so code still running on a destroyed object does not lose it.
 */
#include "engine/scene/Scene.h"

namespace Tamber::Engine {

Scene::~Scene() {
  // Only roots are marked here, because MarkDestroyed goes down to their children itself.
  for (Slot& slot : _slots)
    if (slot.object && !slot.object->IsDestroyed() && !slot.object->GetTransform().Parent())
      MarkDestroyed(*slot.object);
  FreeDestroyed();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& slot = _slots[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name), index, slot.generation);
  ++_liveCount;
  GameObject& object = *slot.object;
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

void Scene::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  // Only the top object is unlinked; links below it stay, since MarkDestroyed follows them to
  // reach the descendants.
  object.GetTransform().Detach();
  MarkDestroyed(object);
}

void Scene::MarkDestroyed(GameObject& object) {
  object.StopRoutinesBelow();
  // Set before OnDestroy runs, so handles already read empty there and a repeated Destroy returns
  // early.
  object._destroyed = true;
  --_liveCount;
  _doomed.push_back(object.Index());
  for (auto& component : object._components) {
    _pendingStarts.Remove(component->_startSlot);
    _updating.Remove(component->_updateSlot);
    if (component->_parked) --_parkedCount;
    component->_parked = false;
    component->_subscriptions.clear();
    component->OnDestroy();
  }
  for (Transform* child : object.GetTransform().Children()) MarkDestroyed(child->Owner());
}

GameObject* Scene::Find(std::string_view name) const {
  for (const Slot& slot : _slots)
    if (slot.object && !slot.object->IsDestroyed() && slot.object->Name() == name) return slot.object.get();
  return nullptr;
}

void Scene::RunStarts() {
  _pendingStarts.ForEach([this](Component& component) {
    // Leaves the list first, because Add ignores a component that still holds a slot and a parked
    // one could then never queue again.
    _pendingStarts.Remove(component._startSlot);
    if (!component.Owner().ActiveInHierarchy()) {
      // Set aside until its object becomes active, so that waiting pool members cost
      // nothing per frame.
      component._parked = true;
      ++_parkedCount;
      return;
    }
    component._started = true;
    component.Start();
    // Start may have destroyed its own object; adding it now would leave an entry pointing at
    // freed memory.
    if (!component.Owner().IsDestroyed()) _updating.Add(component, component._updateSlot);
  });
}

void Scene::UpdateComponents() {
  _updating.ForEach([this](Component& component) {
    if (!component.Owner().ActiveInHierarchy()) return;
    component.Update();
    // Only Component's own Update clears this: a component that does not override it
    // leaves the list after its first frame.
    if (!component._updates) _updating.Remove(component._updateSlot);
  });
}

void Scene::RequeueParked(GameObject& object) {
  // The subtree is walked only if something is parked and the object is active all the way up.
  if (_parkedCount == 0 || !object.ActiveInHierarchy()) return;
  RequeueParkedBelow(object);
}

void Scene::RequeueParkedBelow(GameObject& object) {
  for (auto& component : object._components) {
    if (!component->_parked) continue;
    component->_parked = false;
    --_parkedCount;
    QueueStart(*component);
  }
  for (Transform* child : object.GetTransform().Children())
    if (child->Owner().ActiveSelf() && _parkedCount > 0) RequeueParkedBelow(child->Owner());
}

void Scene::FreeDestroyed() {
  // Children are freed with their parents' slots in the same pass; detach first so that no
  // transform points at a freed one.
  for (std::uint32_t index : _doomed) _slots[index].object->GetTransform()._children.clear();
  for (std::uint32_t index : _doomed) {
    Slot& slot = _slots[index];
    slot.object.reset();
    // A handle made for slot 3 at generation 0 stays empty after reuse, as the next object there
    // has generation 1.
    ++slot.generation;
    _freeSlots.push_back(index);
  }
  _doomed.clear();
}

}  // namespace Tamber::Engine
