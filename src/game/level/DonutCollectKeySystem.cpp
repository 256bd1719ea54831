#include "game/level/DonutCollectKeySystem.h"

#include "game/donut/DonutSignals.h"
#include "game/level/LevelKeysService.h"
#include "game/map/Key.h"

namespace Tamber::Zemrold {

DonutCollectKeySystem::DonutCollectKeySystem(LevelKeysService& keysService, Engine::SignalBus& signalBus)
    : _keysService(keysService), _signalBus(signalBus) {
  _collision = signalBus.Subscribe<DonutCollisionSignal>([this](const DonutCollisionSignal& s) { CheckCollision(s); });
}

void DonutCollectKeySystem::CheckCollision(const DonutCollisionSignal& args) {
  auto* key = dynamic_cast<Key*>(args.GameElement);
  if (!key) return;
  key->DoCollect();
  _keysService.CollectKey();
  _signalBus.Fire<DonutKeyCollectedSignal>();
}

}  // namespace Tamber::Zemrold
