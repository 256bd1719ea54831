/*
 * Turns the donut's contacts with keys into credited keys. Each collision signal is filtered by
 * kind, and the credit is made before the announcement, so listeners to the latter find the key
 * already counted.
 */
#include "game/level/DonutCollectKeySystem.h"

#include "game/donut/DonutSignals.h"
#include "game/level/LevelKeysService.h"
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

DonutCollectKeySystem::DonutCollectKeySystem(LevelKeysService& keysService, Engine::SignalBus& signalBus)
    : _keysService(keysService), _signalBus(signalBus) {
  _collision = signalBus.Subscribe<DonutCollisionSignal>([this](const DonutCollisionSignal& s) { CheckCollision(s); });
}

void DonutCollectKeySystem::CheckCollision(const DonutCollisionSignal& args) {
  // A contact may carry no element, so the pointer is tested before its kind is read.
  if (!args.GameElement || args.GameElement->Collectible() != CollectibleKind::Key) return;
  args.GameElement->Collect();
  _keysService.CollectKey();
  _signalBus.Fire<DonutKeyCollectedSignal>();
}

}  // namespace Tamber::Zemrold
