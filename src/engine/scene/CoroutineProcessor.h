#pragma once
#include "engine/scene/Component.h"

namespace Tamber::Engine {

/// A scene object on which services, which are not scene objects themselves, start and stop
/// their timed routines.
class CoroutineProcessor : public Component {};

}  // namespace Tamber::Engine
