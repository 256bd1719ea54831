/*
 * Listens for donut collisions from construction on and, when the element hit is a diamond,
 * collects it, counts it and announces it.
 */
#include "game/level/DonutCollectDiamondSystem.h"

#include "game/donut/DonutSignals.h"
#include "game/level/LevelDiamondsService.h"
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

DonutCollectDiamondSystem::DonutCollectDiamondSystem(LevelDiamondsService& diamondsService,
                                                     Engine::SignalBus& signalBus)
    : _diamondsService(diamondsService), _signalBus(signalBus) {
  _collision = signalBus.Subscribe<DonutCollisionSignal>([this](const DonutCollisionSignal& s) { CheckCollision(s); });
}

void DonutCollectDiamondSystem::CheckCollision(const DonutCollisionSignal& args) {
  // The element pointer can be null, so it is checked before its kind is asked for.
  if (!args.GameElement || args.GameElement->Collectible() != CollectibleKind::Diamond) return;
  args.GameElement->Collect();
  _diamondsService.CollectDiamond();
  // Fired last, so listeners run after the diamond has been counted.
  _signalBus.Fire<DonutDiamondCollectedSignal>();
}

}  // namespace Tamber::Zemrold
