/*
 * Lights join and leave their scene's registry with the same _registrySlot, and their direction
 * follows the object's rotation.
 */
#include "engine/render/Light.h"

#include "engine/scene/Scene.h"

#include "engine/scene/Transform.h"

namespace Tamber::Engine {

void Light::Awake() { Owner().GetScene().Registry<Light>().Add(*this, _registrySlot); }
void Light::OnDestroy() { Owner().GetScene().Registry<Light>().Remove(_registrySlot); }

Vec3 Light::Direction() const { return GetTransform().TransformDirection({0, 0, 1}); }

}  // namespace Tamber::Engine
