#include "game/autoplay/Autoplayer.h"

#include <sstream>

#include "engine/signals/SignalBus.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutMoveService.h"
#include "game/donut/DonutSignals.h"
#include "game/donut/LevelSolver.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelCreationController.h"
#include "game/map/LevelLayout.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"

namespace Tamber::Zemrold {

namespace {
// Where the finger goes down: the middle of a portrait phone screen.
const Engine::Vec2 DragOrigin{270.0f, 480.0f};
}  // namespace

std::string Autoplayer::LevelResult::Line() const {
  std::ostringstream line;
  line << (Bonus ? "bonus " : "level ") << LevelNumber << " map " << MapIndex << (Flipped ? " flipped" : " as-authored")
       << " moves " << Moves << " diamonds " << Diamonds << " keys " << Keys << " frames " << Frames
       << (Won ? " won" : " NOT WON");
  return line.str();
}

Autoplayer::Autoplayer(GameScene& game) : _game(game) { game.Loop().SetInputSource(this); }

void Autoplayer::Poll(Engine::Input& input) {
  if (_dragFrame == 0) return;
  // Three frames a swipe: press, travel one fifth of an inch, lift.
  if (_dragFrame == 1) input.SetPointer(true, _dragStart);
  if (_dragFrame == 2) input.SetPointer(true, _dragEnd);
  if (_dragFrame == 3) input.SetPointer(false, _dragEnd);
  _dragFrame = _dragFrame == 3 ? 0 : _dragFrame + 1;
}

void Autoplayer::StartSwipe(DonutDirection direction) {
  const float dpi = _game.Input().DpiOrFallback();
  const Engine::Vec2i d = DirectionVector(direction);
  _dragStart = DragOrigin;
  _dragEnd = DragOrigin + Engine::Vec2(d) * (dpi / 5.0f);
  _dragFrame = 1;
}

std::vector<DonutDirection> Autoplayer::Plan(LevelResult& result) const {
  Engine::Context& scene = _game.SceneContext();
  const auto& level = scene.Get<LevelController>();
  const auto& maps = _game.Maps();
  const int regularCount = static_cast<int>(maps.Maps.Maps.size());
  result.Bonus = level.IsBonusLevel();
  result.LevelNumber = result.Bonus ? scene.Get<LevelBonusController>().LevelNumber() : level.LevelNumber();
  result.MapIndex =
      result.Bonus ? result.LevelNumber : LevelCreationController::MapIndexFor(result.LevelNumber, regularCount);
  result.Flipped = result.LevelNumber >= regularCount;

  Map map = result.Bonus ? maps.BonusMaps.Maps[result.MapIndex] : maps.Maps.Maps[result.MapIndex];
  if (result.Flipped) map.Elements = LevelCreationController::FlipMap(map, MapFlipStrategy::Both);
  const LevelLayout layout(map, maps.Elements);
  const auto plan = result.Bonus ? LevelSolver::CollectAllDiamonds(layout) : LevelSolver::ShortestSolution(layout);
  return plan ? *plan : std::vector<DonutDirection>{};
}

Autoplayer::LevelResult Autoplayer::PlayLevel(float step, int frameBudget, const std::function<bool()>& afterFrame) {
  Engine::Context& scene = _game.SceneContext();
  auto& level = scene.Get<LevelController>();
  auto& mover = scene.Get<DonutMoveService>();
  const int diamondsBefore = scene.Get<DiamondsService>().Amount();
  const int keysBefore = scene.Get<KeysService>().Amount();
  LevelResult result;
  const std::vector<DonutDirection> plan = Plan(result);

  auto moveDone = scene.Get<Engine::SignalBus>().Subscribe<DonutMoveDoneSignal>([this] {
    if (OnMoveDone) OnMoveDone(_game.Donut().Position());
  });
  std::size_t next = 0;
  while (result.Frames < frameBudget && level.LevelState() != LevelState::Completed) {
    // The next swipe starts once the donut is at rest and the last drag has been lifted.
    if (_dragFrame == 0 && !mover.IsMoving() && next < plan.size()) {
      StartSwipe(plan[next++]);
      ++result.Moves;
    }
    _game.Step(step);
    ++result.Frames;
    if (afterFrame && !afterFrame()) break;
  }
  _dragFrame = 0;
  result.Won = level.LevelState() == LevelState::Completed;
  result.Diamonds = scene.Get<DiamondsService>().Amount() - diamondsBefore;
  result.Keys = scene.Get<KeysService>().Amount() - keysBefore;
  return result;
}

void Autoplayer::NextLevel() {
  // A lifted finger, so the next level starts from rest.
  _game.Input().SetPointer(false, DragOrigin);
  _game.SceneContext().Get<LevelController>().CreateLevel();
}

}  // namespace Tamber::Zemrold
