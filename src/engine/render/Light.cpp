#include "engine/render/Light.h"

#include "engine/scene/Transform.h"

namespace Tamber::Engine {

Vec3 Light::Direction() const { return GetTransform().TransformDirection({0, 0, 1}); }

}  // namespace Tamber::Engine
