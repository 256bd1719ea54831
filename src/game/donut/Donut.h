#pragma once
#include "game/donut/DonutMoveService.h"
#include "game/map/GameElement.h"

namespace Tamber::Zemrold {

/// The player's piece on the map. Its cell is its root's; it is never entered in the grid.
class Donut : public GameElement {
 public:
  void Inject(DonutMoveService& moveService) { _moveService = &moveService; }

  DonutOrientation Orientation() const { return _moveService->Orientation(); }
  bool MovementAllowed() const { return _moveService->MovementAllowed(); }
  void SetMovementAllowed(bool allowed) { _moveService->SetMovementAllowed(allowed); }
  void SetOnPosition(Engine::Vec2i position, DonutOrientation orientation) {
    _moveService->SetStartingPosition(position, orientation);
  }

 private:
  DonutMoveService* _moveService = nullptr;
};

}  // namespace Tamber::Zemrold
