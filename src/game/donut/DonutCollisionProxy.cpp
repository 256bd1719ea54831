/*
 * Searches the touched object's components for the first that is a game element and fires a single
 * DonutCollisionSignal for it; objects without one are ignored.
 */
#include "game/donut/DonutCollisionProxy.h"

#include "engine/scene/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "game/donut/DonutSignals.h"
#include "game/map/IGameElement.h"

namespace Tamber::Zemrold {

void DonutCollisionProxy::OnTriggerEnter(Engine::TriggerVolume& other) {
  for (const auto& component : other.Owner().Components()) {
    if (auto* element = dynamic_cast<IGameElement*>(component.get())) {
      _signalBus.Fire(DonutCollisionSignal{element});
      return;
    }
  }
}

}  // namespace Tamber::Zemrold
