/*
 * Turns the donut's collision signals into pickups. Both systems listen to the same signal, and
 * each one casts the touched element to its own type and ignores the rest, so neither needs to
 * know of the other.
 */
#include "game/donut/DonutCollectSystems.h"

#include "game/composition/Signals.h"
#include "game/level/LevelDiamondsService.h"
#include "game/level/LevelKeysService.h"
#include "game/map/Diamond.h"
#include "game/map/Key.h"

namespace Tamber::Zemrold {

DonutCollectDiamondSystem::DonutCollectDiamondSystem(LevelDiamondsService& diamondsService, Engine::SignalBus& signalBus)
    : _diamondsService(diamondsService), _signalBus(signalBus) {
  // The handler captures `this`, so the subscription is kept as a member beside the data it uses.
  _collision = signalBus.Subscribe<DonutCollisionSignal>([this](const DonutCollisionSignal& s) { CheckCollision(s); });
}

void DonutCollectDiamondSystem::CheckCollision(const DonutCollisionSignal& args) {
  auto* diamond = dynamic_cast<Diamond*>(args.GameElement);
  if (!diamond) return;
  diamond->DoCollect();
  _diamondsService.CollectDiamond();
  // Fired after the diamond is credited, so listeners that read the account see the new amount.
  _signalBus.Fire<DonutDiamondCollectedSignal>();
}

DonutCollectKeySystem::DonutCollectKeySystem(LevelKeysService& keysService, Engine::SignalBus& signalBus)
    : _keysService(keysService) {
  _collision = signalBus.Subscribe<DonutCollisionSignal>([this](const DonutCollisionSignal& s) { CheckCollision(s); });
}

void DonutCollectKeySystem::CheckCollision(const DonutCollisionSignal& args) {
  // A null element also fails this cast and is ignored.
  auto* key = dynamic_cast<Key*>(args.GameElement);
  if (!key) return;
  key->DoCollect();
  _keysService.CollectKey();
}

}  // namespace Tamber::Zemrold
