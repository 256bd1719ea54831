/*
 * Moves the donut by asking DonutRules for the outcome and then playing it as a tip, a roll or a
 * refusing rock. The root jumps to the target cell at once, while the view stays behind, hangs
 * under the pivot for the animation and returns to the root at the end. `_isMoving` blocks further
 * moves meanwhile, and the shared tween id lets SetStartingPosition cut an animation short.
 */
#include "game/donut/DonutMoveService.h"

#include <cmath>
#include <cstdlib>

#include "engine/physics/TriggerVolume.h"
#include "engine/scene/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutSignals.h"
#include "game/donut/DonutView.h"
#include "game/map/MapController.h"
#include "game/rules/DonutRules.h"

namespace Tamber::Zemrold {

using Engine::Quat;
using Engine::Vec2i;
using Engine::Vec3;

namespace {
Vec3 World(Vec2i d) { return {static_cast<float>(d.x), 0.0f, static_cast<float>(d.y)}; }
Vec3 CellPoint(Vec2i cell) { return World(cell); }

/// The turn that tips (or rocks) the donut toward d by `degrees`.
Quat TurnToward(Vec2i d, float degrees) {
  // The sign differs by axis so that the top always leans toward d: for 90 degrees, d = (1, 0)
  // gives -90 about z, and d = (0, 1) gives +90 about x.
  const float a = d.x != 0 ? -degrees : degrees;
  return Quat::Euler(static_cast<float>(d.y) * a, 0.0f, static_cast<float>(d.x) * a);
}

constexpr float ViewHeightUpright = 1.5f;
}  // namespace

DonutMoveService::DonutMoveService(Engine::SignalBus& signalBus, DonutView& donutView, Engine::Tweens& tweens)
    : _signalBus(signalBus), _donutView(donutView), _tweens(tweens) {}

// Must run before the first move or placement, as both use these pointers unchecked.
void DonutMoveService::Inject(MapController& mapController, Donut& donut) {
  _mapController = &mapController;
  _donut = &donut;
}

void DonutMoveService::Move(DonutDirection direction) {
  // A request made during a move is dropped, not queued.
  if (!_movementAllowed || _isMoving) return;
  // The last tip left the pivot turned; the view is under the root now, so this reset does not
  // turn it.
  _donutView.Pivot->SetLocalRotation(Quat::Identity());
  const Vec2i d = DirectionVector(direction);
  const Vec2i from = _donut->Position();
  const DonutMove move = DonutRules::Move(*_mapController, from, _orientation, direction);
  switch (move.Kind) {
    case DonutMoveKind::Tip:
      // Takes the old orientation, so it has to come before the assignment below.
      DoRegularMovement(d, move.Centre, _orientation);
      _orientation = move.Orientation;  // long before the animation ends
      break;
    case DonutMoveKind::Roll:
      DoRollingMovement(d, move.Centre);
      break;
    case DonutMoveKind::Refused:
      DoRegularNotPossibleMovement(d);
      break;
  }
  // Counts cells along both axes: from (0, 0) to (2, 0) is 2, and a refused move is 0.
  const Vec2i travel = move.Kind == DonutMoveKind::Refused ? Vec2i{0} : move.Centre - from;
  _signalBus.Fire(DonutMoveStartedSignal{move.Kind, std::abs(travel.x) + std::abs(travel.y)});
}

void DonutMoveService::MoveRootKeepingView(Vec2i cell) {
  Engine::Transform& view = *_donutView.View;
  const Vec3 before = view.Position();
  _donut->GetTransform().SetPosition(CellPoint(cell));
  view.SetPosition(before);  // nothing jumps on screen
}

void DonutMoveService::ReturnViewToRoot() { _donutView.View->SetParent(&_donut->GetTransform()); }

void DonutMoveService::DoRegularMovement(Vec2i d, Vec2i target, DonutOrientation from) {
  _isMoving = true;
  const bool rising = from == DonutOrientation::Laying;
  MoveRootKeepingView(target);
  // The hinge is the floor under the leading edge: 1.5 cells out when flat, 0.5 upright.
  Engine::Transform& pivot = *_donutView.Pivot;
  // Measured back from the new centre. If the centre goes from x = 0 to x = 2, an upright donut
  // turns about 2 - 1.5 = 0.5 and a flat one about 2 - 0.5 = 1.5.
  pivot.SetLocalPosition(World(d) * (rising ? -0.5f : -1.5f));
  _donutView.View->SetParent(&pivot);
  _tweens.LocalRotateTo(pivot, TurnToward(d, 90.0f), rising ? 0.5f : 0.2f)
      .SetEase(rising ? Engine::Ease::OutBack : Engine::Ease::OutSine)
      .SetId(TweensId)
      .OnComplete([this] {
        // Move has stored the new orientation by now, so this means the donut has just landed
        // flat.
        if (_orientation == DonutOrientation::Laying && _donutView.DustEffect) {
          Engine::GameObject* dust = _donutView.DustEffect;
          dust->SetActive(true);
          // This timer carries no tween id, so placing the donut anew does not cancel it and the
          // dust is still switched off.
          _tweens.DelayedCall(
              0.5f, [dust] { dust->SetActive(false); }, /*unscaled=*/true);
        }
        ReturnViewToRoot();
        MoveDone();
      });
  // Starts at 0.15 s, just before the fall ends at 0.2 s, and so runs on past the end of the move.
  if (!rising) _tweens.PunchScale(*_donutView.View, Vec3(0.03f), 0.2f, 5, 1.0f).SetDelay(0.15f).SetId(TweensId);
}

void DonutMoveService::DoRollingMovement(Vec2i d, Vec2i target) {
  _isMoving = true;
  Engine::Transform& view = *_donutView.View;
  const Vec3 start = view.Position();
  MoveRootKeepingView(target);
  Engine::Transform& pivot = *_donutView.Pivot;
  pivot.SetLocalPosition(view.LocalPosition());
  view.SetParent(&pivot);
  // The view's height counts too: a roll of 4 cells from height 1.5 gives about 4.27, hence about
  // 0.34 s and 64 degrees of spin.
  const float dist = glm::length(start - CellPoint(target));
  const float duration = dist * 0.08f;

  // Turn the wheel forward whichever way its axle points.
  const Vec3 axle = _donutView.ModelHolder->Rotation() * Vec3(0, 1, 0);
  // With the axle along +z and a roll toward +x, the spin must be negative for the top to move
  // forward.
  const bool backwards =
      (axle.z > 0 && d.x > 0) || (axle.z < 0 && d.x < 0) || (axle.x > 0 && d.y < 0) || (axle.x < 0 && d.y > 0);
  const float spin = (backwards ? -1.0f : 1.0f) * dist * 15.0f;
  _tweens.LocalRotateBy(*_donutView.ModelHolder, Vec3(0, spin, 0), duration).SetId(TweensId);
  const Vec3 rest{0, ViewHeightUpright, 0};
  // The pivot overshoots by a quarter of a cell and settles back in 0.3 s; the move is done only
  // after that.
  _tweens.LocalMoveTo(pivot, rest + 0.25f * World(d), duration).SetId(TweensId).OnComplete([this, rest] {
    _tweens.LocalMoveTo(*_donutView.Pivot, rest, 0.3f).SetId(TweensId).OnComplete([this] {
      ReturnViewToRoot();
      MoveDone();
    });
  });
}

// Rocks 15 degrees and back, 0.13 s each way. The root stays put, so the hinge lies ahead of it,
// and no DonutMoveDoneSignal follows.
void DonutMoveService::DoRegularNotPossibleMovement(Vec2i d) {
  _isMoving = true;
  Engine::Transform& pivot = *_donutView.Pivot;
  pivot.SetLocalPosition(World(d) * (_orientation == DonutOrientation::Laying ? 1.5f : 0.5f));
  _donutView.View->SetParent(&pivot);
  _tweens.LocalRotateTo(pivot, TurnToward(d, 15.0f), 0.13f)
      .SetLoops(2, Engine::LoopType::Yoyo)
      .SetEase(Engine::Ease::InSine)
      .SetId(TweensId)
      .OnComplete([this] {
        ReturnViewToRoot();
        _isMoving = false;
      });
}

// The flag is cleared before the signal, so a listener may start the next move right away.
void DonutMoveService::MoveDone() {
  _isMoving = false;
  _signalBus.Fire<DonutMoveDoneSignal>();
}

void DonutMoveService::SetStartingPosition(Vec2i position, DonutOrientation orientation) {
  // The flag and the view's parent are then reset by hand, so placement does not depend on a
  // running tween's callback.
  _tweens.Kill(TweensId);
  _isMoving = false;
  ReturnViewToRoot();
  _donut->GetTransform().SetPosition(CellPoint(position));
  _orientation = orientation;
  // Placed, not moved: nothing between the old cell and the new one is touched.
  if (auto* touch = _donutView.View->Owner().GetComponent<Engine::TriggerVolume>()) touch->ResetPath();
  Engine::Transform& view = *_donutView.View;
  // The upright poses turn the view's up axis onto z (StandingHorizontal) or -x
  // (StandingVertical).
  switch (orientation) {
    case DonutOrientation::Laying:
      view.SetRotation(Quat::Euler(0, 0, 0));
      view.SetLocalPosition({0, 0.4f, 0});
      break;
    case DonutOrientation::StandingHorizontal:
      view.SetRotation(Quat::Euler(90, 0, 0));
      view.SetLocalPosition({0, ViewHeightUpright, 0});
      break;
    case DonutOrientation::StandingVertical:
      view.SetRotation(Quat::Euler(0, 0, 90));
      view.SetLocalPosition({0, ViewHeightUpright, 0});
      break;
  }
}

}  // namespace Tamber::Zemrold
