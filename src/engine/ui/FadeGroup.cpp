/*
 * Limits the alpha it is given: 1.2 is stored as 1, -0.1 as 0.
 */
#include "engine/ui/FadeGroup.h"

#include <algorithm>

namespace Tamber::Engine {

void FadeGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace Tamber::Engine
