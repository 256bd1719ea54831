#include "engine/scene/Scene.h"

namespace Tamber::Engine {

Scene::~Scene() {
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
  object.GetTransform().Detach();
  MarkDestroyed(object);
}

void Scene::MarkDestroyed(GameObject& object) {
  object.StopRoutinesBelow();
  object._destroyed = true;
  --_liveCount;
  _doomed.push_back(object.Index());
  for (auto& component : object._components) {
    if (!component->_started) --_pendingStarts;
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
  if (_pendingStarts == 0) return;
  for (std::size_t i = 0, n = _slots.size(); i < n; ++i) {
    GameObject* object = _slots[i].object.get();
    if (!object || !object->ActiveInHierarchy()) continue;
    auto& components = object->_components;
    for (std::size_t c = 0; c < components.size() && !object->IsDestroyed(); ++c) {
      Component& component = *components[c];
      if (component._started) continue;
      component._started = true;
      --_pendingStarts;
      component.Start();
    }
  }
}

void Scene::UpdateComponents() {
  for (std::size_t i = 0, n = _slots.size(); i < n; ++i) {
    GameObject* object = _slots[i].object.get();
    if (!object || !object->ActiveInHierarchy()) continue;
    auto& components = object->_components;
    for (std::size_t c = 0, count = components.size(); c < count && object->ActiveInHierarchy(); ++c)
      if (components[c]->_started) components[c]->Update();
  }
}

void Scene::FreeDestroyed() {
  // Children are freed with their parents' slots in the same pass; detach first so that no
  // transform points at a freed one.
  for (std::uint32_t index : _doomed) _slots[index].object->GetTransform()._children.clear();
  for (std::uint32_t index : _doomed) {
    Slot& slot = _slots[index];
    slot.object.reset();
    ++slot.generation;
    _freeSlots.push_back(index);
  }
  _doomed.clear();
}

}  // namespace Tamber::Engine
