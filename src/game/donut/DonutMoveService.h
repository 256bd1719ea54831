#pragma once
// Moves the donut: asks the rules what a swipe does (tip, roll or a refused rock), puts the
// donut's root on its new cell at once and animates the view there with tweens, then
// announces a finished tip or roll.
#include "engine/core/Math.h"
#include "game/rules/DonutOrientation.h"

namespace Tamber::Engine {
class SignalBus;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class Donut;
class DonutView;
class MapController;

class DonutMoveService {
 public:
  static constexpr const char* TweensId = "donut_move_tweens";

  DonutMoveService(Engine::SignalBus& signalBus, DonutView& donutView, Engine::Tweens& tweens);
  /// The grid and the donut element, which itself needs this service.
  void Inject(MapController& mapController, Donut& donut);

  bool MovementAllowed() const { return _movementAllowed; }
  void SetMovementAllowed(bool allowed) { _movementAllowed = allowed; }
  bool IsMoving() const { return _isMoving; }
  DonutOrientation Orientation() const { return _orientation; }

  /// Puts the donut at rest on a cell, cutting short any running move (no move-done signal).
  void SetStartingPosition(Engine::Vec2i position, DonutOrientation orientation);
  /// One move; ignored while a move runs or moves are not allowed.
  void Move(DonutDirection direction);

 private:
  void DoRegularMovement(Engine::Vec2i d, Engine::Vec2i target, DonutOrientation from);
  void DoRollingMovement(Engine::Vec2i d, Engine::Vec2i target);
  void DoRegularNotPossibleMovement(Engine::Vec2i d);
  void MoveRootKeepingView(Engine::Vec2i cell);
  void ReturnViewToRoot();
  void MoveDone();

  Engine::SignalBus& _signalBus;
  DonutView& _donutView;
  Engine::Tweens& _tweens;
  MapController* _mapController = nullptr;
  Donut* _donut = nullptr;
  DonutOrientation _orientation = DonutOrientation::Laying;
  bool _isMoving = false;
  bool _movementAllowed = false;
};

}  // namespace Tamber::Zemrold
