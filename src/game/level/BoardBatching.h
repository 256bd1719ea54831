#pragma once
// Hands the board's pieces that stand still once a level is built (its floors, its walls and
// the frame's slabs) to the engine's static batch, which draws them as a few merged meshes
// instead of a hundred small ones. Gathered anew for every level; what moves or changes
// colour later (the finish wave) the batch itself lets draw on its own until it settles.
#include <vector>

#include "engine/scene/Component.h"

namespace Tamber::Engine {
class MeshRenderer;
class SignalBus;
class StaticBatch;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class MapController;

class BoardBatching : public Engine::Component {
 public:
  BoardBatching(Engine::SignalBus& signalBus, const MapController& mapController, Engine::StaticBatch& batch,
                std::vector<Engine::MeshRenderer*> frame)
      : _signalBus(signalBus), _mapController(mapController), _batch(batch), _frame(std::move(frame)) {}

  void Gather();

 protected:
  void Start() override;

 private:
  Engine::SignalBus& _signalBus;
  const MapController& _mapController;
  Engine::StaticBatch& _batch;
  std::vector<Engine::MeshRenderer*> _frame;
};

}  // namespace Tamber::Zemrold
