/*
 * Rebuilds the static batch's source list from the frame, the floors and the walls, at Start and
 * whenever a level reaches the Created state.
 */
#include "game/level/BoardBatching.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "game/level/LevelSignals.h"
#include "game/map/Floor.h"
#include "game/map/MapController.h"
#include "game/map/Wall.h"

namespace Tamber::Zemrold {

namespace {
// Elements for which no mesh renderer is found are skipped.
template <class Element>
void AddModels(const MapController& map, std::vector<Engine::MeshRenderer*>& into) {
  for (const Element* element : map.GetAllElementsOfType<Element>())
    if (auto* model = element->Owner().template GetComponentInChildren<Engine::MeshRenderer>(true))
      into.push_back(model);
}
}  // namespace

void BoardBatching::Start() {
  Own(_signalBus.Subscribe<LevelStateChangedSignal>([this](const LevelStateChangedSignal& s) {
    if (s.CurrentState() == LevelState::Created) Gather();
  }));
  // Picks up a level created before the subscription existed.
  Gather();
}

void BoardBatching::Gather() {
  // A copy, so _frame still holds just the slabs for the next level.
  std::vector<Engine::MeshRenderer*> pieces = _frame;
  AddModels<Floor>(_mapController, pieces);
  AddModels<Wall>(_mapController, pieces);
  _batch.SetSources(pieces);
}

}  // namespace Tamber::Zemrold
