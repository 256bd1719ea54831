#pragma once
// A scene component kept for the second network, which would be told of the application's
// pauses; it does nothing.
#include "engine/scene/Component.h"

namespace Tamber::Ads {

class IronSourcePauseNotifier : public Engine::Component {};

}  // namespace Tamber::Ads
