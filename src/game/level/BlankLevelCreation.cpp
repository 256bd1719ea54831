/*
 * Fires LevelCreatedSignal at once, whatever level number or bonus flag it gets.
 */
#include "game/level/BlankLevelCreation.h"

#include "game/composition/Signals.h"

namespace Tamber::Zemrold {

void BlankLevelCreation::CreateLevel(int, bool) { _signalBus.Fire<LevelCreatedSignal>(); }

}  // namespace Tamber::Zemrold
