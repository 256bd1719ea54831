/*
 * Plays the game from outside by acting as the frame loop's input source. PlayLevel, PassTheGate
 * and TakeTheWayOn decide on a gesture, arm it in the shared _dragFrame, _dragStart and _dragEnd,
 * and then step the loop; Poll turns the armed gesture into pointer presses and lifts over three
 * calls. _dragFrame is 0 when no gesture is running, and the loops look at it before they start
 * another or accept that a wait is over. Outcomes are read back from signals, level state and the
 * services' balances, not from the plan.
 */
#include "game/autoplay/Autoplayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/launch_gate/UiLaunchGateController.h"
#include "game/launch_gate/UiLongTextPopup.h"
#include "game/launch_gate/UiMainPopup.h"
#include "game/launch_gate/UiTextButton.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinsService.h"
#include "game/ui/ScreenStack.h"
#include "game/ui/UiSkipLevelButton.h"

#include <cmath>
#include <sstream>
#include <thread>

#include "engine/signals/SignalBus.h"
#include "game/composition/GameScene.h"
#include "game/donut/Donut.h"
#include "game/donut/DonutMoveService.h"
#include "game/donut/DonutSignals.h"
#include "game/donut/LevelSolver.h"
#include "game/donut/RoutePlanner.h"
#include "game/level/LevelBonusController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSignals.h"
#include "game/level/LevelCreationController.h"
#include "game/level/SkipLevelSystem.h"
#include "game/map/LevelLayout.h"
#include "game/progression/DiamondsService.h"
#include "game/progression/KeysService.h"
#include "game/progression/SkinSignals.h"
#include "game/rules/LevelPlan.h"

namespace Tamber::Zemrold {

namespace {
// Where the finger goes down: the middle of a portrait phone screen.
const Engine::Vec2 DragOrigin{270.0f, 480.0f};
}  // namespace

// Won is tested before Skipped, so any play without a completion reads NOT WON. A result might
// read "level 12 map 3 flipped moves 9 diamonds 2 keys 1 frames 640 won".
std::string Autoplayer::LevelResult::Line() const {
  std::ostringstream line;
  line << (Bonus ? "bonus " : "level ") << LevelNumber << " map " << MapIndex << (Flipped ? " flipped" : " as-authored")
       << " moves " << Moves << " diamonds " << Diamonds << " keys " << Keys << " frames " << Frames
       << (!Won      ? " NOT WON"
           : Skipped ? " skipped"
                     : " won");
  return line.str();
}

Autoplayer::Collaborators Autoplayer::Of(GameScene& game) {
  Engine::Context& scene = game.SceneContext();
  // The values follow the order of the Collaborators members, so the two lists must change
  // together. Get is used for what every play needs; TryGet fills the pointers that may be null,
  // which the methods check before using those features.
  return {game.Loop(),
          game.Input(),
          game.Maps(),
          scene.Get<Engine::SignalBus>(),
          scene.Get<LevelController>(),
          scene.Get<LevelBonusController>(),
          scene.Get<DonutMoveService>(),
          game.Donut(),
          scene.Get<DiamondsService>(),
          scene.Get<KeysService>(),
          scene.TryGet<ScreenStack>(),
          scene.TryGet<SkinsService>(),
          scene.TryGet<LaunchGate::UiLaunchGateController>(),
          scene.TryGet<SkipLevel::SkipLevelSystem>(),
          scene.TryGet<UiSkipLevelButton>()};
}

// The loop is handed this object's own address, so the player has to stay at that address for as
// long as the loop polls it.
Autoplayer::Autoplayer(const Collaborators& game) : _game(game) { game.Loop.SetInputSource(this); }

// Each call feeds one stage and moves _dragFrame on: 1, 2, 3, then back to 0. The lift goes out in
// the same call that resets it, so a caller that sees 0 after a gesture knows the finger is up.
void Autoplayer::Poll(Engine::Input& input) {
  if (_dragFrame == 0) return;
  // Three frames a swipe: press, travel one fifth of an inch, lift.
  if (_dragFrame == 1) input.SetPointer(true, _dragStart);
  // For a tap the start and end are the same point, so this stage holds the finger still.
  if (_dragFrame == 2) input.SetPointer(true, _dragEnd);
  if (_dragFrame == 3) input.SetPointer(false, _dragEnd);
  _dragFrame = _dragFrame == 3 ? 0 : _dragFrame + 1;
}

void Autoplayer::StartSwipe(DonutDirection direction) {
  const float dpi = _game.Input.DpiOrFallback();
  const Engine::Vec2i d = DirectionVector(direction);
  _dragStart = DragOrigin;
  // The length follows the screen's density: at 160 dpi the drag is 32 pixels along the
  // direction's vector.
  _dragEnd = DragOrigin + Engine::Vec2(d) * (dpi / 5.0f);
  _dragFrame = 1;
}

// Works out which map the current level uses, fills in the result's level and map fields, and
// solves that map from the assets. It has to arrive at the same map and turning as the level on
// screen, or the swipes would not fit the board.
std::vector<DonutDirection> Autoplayer::Plan(LevelResult& result) const {
  const MapAssets& maps = _game.Maps;
  result.Bonus = _game.Level.IsBonusLevel();
  result.LevelNumber = result.Bonus ? _game.Bonus.LevelNumber() : _game.Level.LevelNumber();
  const LevelPlan plan = LevelPlan::For(result.LevelNumber, result.Bonus, static_cast<int>(maps.Maps.Maps.size()));
  result.MapIndex = plan.Index;
  result.Flipped = plan.Turned;

  // A copy, because a turned level replaces the elements and the shared assets must keep the
  // authored ones.
  Map map = result.Bonus ? maps.BonusMaps.Maps[plan.Index] : maps.Maps.Maps[plan.Index];
  if (plan.Turned) map.Elements = LevelCreationController::FlipMap(map, MapFlipStrategy::Both);
  const LevelLayout layout(map, maps.Elements);
  const auto moves = result.Bonus ? LevelSolver::CollectAllDiamonds(layout) : RoutePlanner::Collecting(layout);
  // With no solution the plan is empty: PlayLevel then makes no swipe and steps until a completion
  // arrives, the budget runs out or afterFrame stops it.
  return moves ? *moves : std::vector<DonutDirection>{};
}

Autoplayer::LevelResult Autoplayer::PlayLevel(float step, int frameBudget, const std::function<bool()>& afterFrame) {
  // The result reports differences between the balances before and after, so these are read before
  // any frame is stepped.
  const int diamondsBefore = _game.Diamonds.Amount();
  const int keysBefore = _game.Keys.Amount();
  LevelResult result;
  const std::vector<DonutDirection> plan = Plan(result);
  // Won only by a completion seen during this play: a level left completed before (a screen
  // that never let go) is no win of this one.
  bool completed = false;
  auto finished = _game.SignalBus.Subscribe<LevelStateChangedSignal>([&completed](const LevelStateChangedSignal& s) {
    completed = completed || s.CurrentState() == LevelState::Completed;
  });
  const auto collected = [&] {
    result.Diamonds = _game.Diamonds.Amount() - diamondsBefore;
    result.Keys = _game.Keys.Amount() - keysBefore;
  };
  // Skip returning true means only that the offer was tapped; the win still depends on the
  // completion signal. When it returns false, the frames it used stay in result.Frames and the
  // level is solved with what is left of the budget.
  if (SkipLevels && CanOfferSkip() && Skip(step, frameBudget, result, afterFrame)) {
    result.Won = result.Skipped = completed;
    collected();
    return result;
  }

  auto moveDone = _game.SignalBus.Subscribe<DonutMoveDoneSignal>([this] {
    if (OnMoveDone) OnMoveDone(_game.Donut.Position());
  });
  std::size_t next = 0;
  while (result.Frames < frameBudget && !completed) {
    // The next swipe starts once the donut is at rest and the last drag has been lifted.
    if (_dragFrame == 0 && !_game.Mover.IsMoving() && next < plan.size()) {
      // Once the last move is sent the loop keeps stepping without swipes, which gives the final
      // roll time to finish and the completion time to arrive.
      StartSwipe(plan[next++]);
      ++result.Moves;
    }
    _game.Loop.Step(step);
    ++result.Frames;
    if (afterFrame && !afterFrame()) break;
  }
  // Drops a swipe cut short by the budget or by afterFrame, so its remaining stages do not leak
  // into whatever is played next.
  _dragFrame = 0;
  result.Won = completed;
  collected();
  return result;
}

// The comparison is strict: with 3 ignored levels, levels 1 to 3 are solved and level 4 is the
// first that can be skipped.
bool Autoplayer::CanOfferSkip() const {
  if (!_game.Skip || !_game.SkipButton || _game.Level.IsBonusLevel()) return false;
  return _game.Level.LevelNumber() > _game.Skip->Settings().AmountOfIgnoredLevels;
}

bool Autoplayer::Skip(float step, int frameBudget, LevelResult& result, const std::function<bool()>& afterFrame) {
  const LevelController& level = _game.Level;
  const UiSkipLevelButton& button = *_game.SkipButton;
  // Counts every frame of the waits below into the result, so they all draw on one budget, and
  // passes on afterFrame's wish to stop.
  const auto counted = [&] {
    ++result.Frames;
    return !afterFrame || afterFrame();
  };
  const auto settled = [&button] {
    return Engine::RectTransform::Of(button.Button().Owner()).LocalScale() == Engine::Vec2(1.0f);
  };
  // A tap on the board starts play (and the skip timer) without moving the donut.
  _dragStart = _dragEnd = DragOrigin;
  _dragFrame = 1;
  RunUntil(
      step, [&] { return level.LevelState() == LevelState::Playing; }, frameBudget, counted);
  // The offer is decided once the wait is over: it comes then, or not in this play.
  RunUntil(
      step, [&] { return (button.IsShown() && settled()) || (!_game.Skip->IsWaiting() && !button.IsShown()); },
      frameBudget - result.Frames, counted);
  // Reached when the offer was passed over, and also when the frames ran out before the button
  // appeared.
  if (!button.IsShown()) return false;
  Tap(button.Button().Owner());
  RunUntil(
      step, [&] { return level.LevelState() == LevelState::Completed; }, frameBudget - result.Frames, counted);
  _dragFrame = 0;
  return true;
}

void Autoplayer::Tap(const Engine::GameObject& object) {
  const auto& rect = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(object)).Screen();
  // The centre of the object's screen rectangle: corners (100, 700) and (300, 780) give a tap at
  // (200, 740).
  TapAt((rect.Min + rect.Max) * 0.5f);
}

void Autoplayer::TapAt(Engine::Vec2 point) {
  _dragStart = _dragEnd = point;
  _dragFrame = 1;
}

std::string Autoplayer::PassTheGate(float step, const std::function<bool()>& afterFrame) {
  using namespace LaunchGate;
  UiLaunchGateController* gate = _game.Gate;
  if (!gate) return {};
  // A popup counts as open only when it is fully faded in and at full scale, so its controls are
  // at their final places when tapped. It must have a FadeGroup on its owner, as the component is
  // used without a null check.
  const auto open = [](UiPopup& popup) {
    return popup.IsShown() && popup.Owner().GetComponent<Engine::FadeGroup>()->Alpha() >= 1.0f &&
           Engine::RectTransform::Of(popup.Owner()).LocalScale() == Engine::Vec2(1.0f);
  };
  auto& main = static_cast<UiMainPopup&>(gate->MainPopup());
  // The texts may take a download's longest time each (15 s), on the wall clock: a
  // headless run's frames go by far quicker than any download.
  constexpr std::chrono::seconds Downloads{40};
  // 2400 frames, or 40 seconds at 60 frames a second.
  constexpr int Patience = 60 * 40;
  constexpr int OpenFrames = 60 * 2;
  const auto closed = [gate] { return !gate->IsShown(); };
  // The gate shows itself in the first frame of the scene.
  _game.Loop.Step(step);
  if (afterFrame && !afterFrame()) return "gate: not met";
  WaitFromOutside(
      step, [&] { return closed() || open(main); }, Downloads, afterFrame);
  if (closed()) return "gate: closed";
  std::string did = "gate:";
  const Engine::Label& text = main.TextButton().Text();
  const std::pair<const char*, UiPopup*> documents[] = {{UiMainPopup::PRIVACY_TEXT_ID, &gate->PrivacyPopup()},
                                                        {UiMainPopup::TERMS_TEXT_ID, &gate->TermsPopup()}};
  for (const auto& [id, popup] : documents) {
    const auto link = text.LinkCenter(id);
    if (!link) continue;  // a consent text without the link, or no font to find it with
    TapAt(*link);
    // The texts are in: a popup that has not opened within two seconds is not coming.
    if (!RunUntil(
            step, [&, popup = popup] { return open(*popup); }, OpenFrames, afterFrame))
      continue;
    Tap(static_cast<UiLongTextPopup*>(popup)->CloseButton().Owner());
    // Lets the closing tap finish and the main popup be whole again before the next tap, which
    // would otherwise overwrite the gesture still running.
    RunUntil(
        step, [&] { return open(main); }, OpenFrames, afterFrame);
    // The trailing comma leads into the next part or the final word; with no document read the
    // text is simply "gate: confirmed".
    did += std::string(" read ") + id + ",";
  }
  Tap(main.ConfirmButton().Owner());
  RunUntil(step, closed, Patience, afterFrame);
  _game.Input.SetPointer(false, DragOrigin);
  return did + (closed() ? " confirmed" : " NOT CONFIRMED");
}

bool Autoplayer::WaitFromOutside(float step, const std::function<bool()>& done, std::chrono::seconds most,
                                 const std::function<bool()>& afterFrame) {
  const auto end = std::chrono::steady_clock::now() + most;
  while (std::chrono::steady_clock::now() < end) {
    // The condition is not asked while a gesture is running, so a tap gets its lift before the
    // wait can succeed.
    if (_dragFrame == 0 && done()) return true;
    _game.Loop.Step(step);
    if (afterFrame && !afterFrame()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// With `most` at zero or below no frame is stepped and the answer is just whether `done` holds
// now. The check after the loop lets a condition met by the very last frame count.
bool Autoplayer::RunUntil(float step, const std::function<bool()>& done, int most,
                          const std::function<bool()>& afterFrame) {
  for (int frame = 0; frame < most; ++frame) {
    if (_dragFrame == 0 && done()) return true;
    _game.Loop.Step(step);
    if (afterFrame && !afterFrame()) return false;
  }
  return done();
}

namespace {
// Shown whole and at rest: every fade group above it fully in and letting controls respond,
// and the button itself not popping in.
bool Settled(const Engine::Button& button) {
  if (!Pressable(&button)) return false;
  const Engine::Vec2 scale = Engine::RectTransform::Of(button.Owner()).LocalScale();
  // Allows scales from 0.98 to 1.02, which lets a button through in the last moments of its
  // animation.
  if (std::abs(scale.x - 1.0f) > 0.02f || std::abs(scale.y - 1.0f) > 0.02f) return false;
  // Walks from the button itself up to the root, since a single group still fading anywhere above
  // it makes the button not ready.
  for (const Engine::Transform* node = &button.Owner().GetTransform(); node; node = node->Parent())
    if (const auto* group = node->Owner().GetComponent<Engine::FadeGroup>(); group && group->Alpha() < 1.0f)
      return false;
  return true;
}
}  // namespace

std::string Autoplayer::TakeTheWayOn(float step, const std::function<bool()>& afterFrame) {
  if (!_game.Screens || !_game.Skins) {
    NextLevel();
    return {};
  }
  const int diamondsBefore = _game.Diamonds.Amount();
  const std::string skinBefore = _game.Skins->CurrentSkin().Id();
  std::vector<std::string> bought;
  auto unlocked = _game.SignalBus.Subscribe<NewSkinUnlockedSignal>([&bought](const NewSkinUnlockedSignal& signal) {
    if (signal.Skin) bought.push_back(signal.Skin->Id());
  });
  bool chestRoom = false;
  // Patience for a screen with nothing to tap (a purchase playing, prizes still opening).
  constexpr int Patience = 60 * 10;
  int idle = 0;
  // A level state of Created marks the next level as built. The idle count restarts at every tap,
  // so only 600 frames in a row without one end the wait early.
  while (_game.Level.LevelState() != LevelState::Created && idle < Patience) {
    const ScreenStack::Screen* top = _game.Screens->Top();
    Engine::Button* next = nullptr;
    // A screen's Next decides alone when it is set: if it returns null, Default is not tried and
    // the frame counts as idle.
    if (top && _dragFrame == 0) next = top->Next ? top->Next() : top->Default ? top->Default() : nullptr;
    if (next && Settled(*next)) {
      chestRoom = chestRoom || top->Name == "chest room";
      Tap(next->Owner());
      idle = 0;
    } else {
      ++idle;
    }
    _game.Loop.Step(step);
    if (afterFrame && !afterFrame()) break;
  }
  _game.Input.SetPointer(false, DragOrigin);
  // A visit to the chest room takes over the report, and skins in `bought` are then not listed.
  // The diamond figure is the net change over the whole way on.
  if (chestRoom) {
    std::string did = "chest room +" + std::to_string(_game.Diamonds.Amount() - diamondsBefore) + " diamonds";
    if (_game.Skins->CurrentSkin().Id() != skinBefore) did += " +skin " + _game.Skins->CurrentSkin().Id();
    return did;
  }
  std::string did;
  for (const std::string& skin : bought) did += (did.empty() ? "bought skin " : ", bought skin ") + skin;
  return did;
}

void Autoplayer::NextLevel() {
  // A lifted finger, so the next level starts from rest.
  _game.Input.SetPointer(false, DragOrigin);
  // Builds the level directly, without tapping through any screen.
  _game.Level.CreateLevel();
}

}  // namespace Tamber::Zemrold
