/*
 * Switches objects on and off and attaches components, leaving start queuing and routine stopping
 * to the scene. Activity is worked out by walking up the parents on each query, so no cached state
 * goes stale.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace Tamber::Engine {

GameObject::GameObject(Scene& scene, std::string name, std::uint32_t index, std::uint32_t generation)
    : _scene(&scene), _name(std::move(name)), _index(index), _generation(generation), _transform(*this) {}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    const GameObject& object = t->Owner();
    if (!object._activeSelf || object._destroyed) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Read before the flag changes: afterwards a deactivated object would already count as inactive
  // and its routines would not be stopped.
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  if (wasActive && !active) StopRoutinesBelow();
  if (active) _scene->RequeueParked(*this);
}

void GameObject::StopRoutinesBelow() {
  for (auto& component : _components) component->StopAllRoutines();
  for (Transform* child : _transform.Children()) child->Owner().StopRoutinesBelow();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->_owner = this;
  Component& added = *component;
  _components.push_back(std::move(component));
  // Queued before Awake, so that an Awake destroying its own object finds a start entry to remove.
  _scene->QueueStart(added);
  added.Awake();
}

void GameObject::ParentChanged() {
  for (const auto& component : _components) component->OnParentChanged();
}

}  // namespace Tamber::Engine
