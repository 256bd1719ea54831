#pragma once
// Lets the level solver play: for each level it plans the swipes (on a regular level a
// shortest win with the short detours a player takes for keys and diamonds, every diamond
// on a bonus level) and feeds them to the game as pointer drags of one fifth of an inch,
// through the same input chain a finger uses. After a won
// level it goes on to the next one, as the result screen's next button does. The demo
// mode of the program and the end-to-end tests. Told to skip levels, it does not solve a
// level that can offer a skip: it starts play with a tap, waits for the skip button, presses
// it and watches the video to its end; it solves the level when no offer comes.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/rules/DonutOrientation.h"

namespace Tamber::Engine {
class FrameLoop;
class GameObject;
class SignalBus;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {
class UiLaunchGateController;
}  // namespace Tamber::LaunchGate

namespace Tamber::Zemrold {

class DiamondsService;
class Donut;
class DonutMoveService;
class GameScene;
class KeysService;
class LevelBonusController;
class LevelController;
class MapAssets;
class SkinsService;
class ScreenStack;
class UiSkipLevelButton;
namespace SkipLevel {
class SkipLevelSystem;
}  // namespace SkipLevel

class Autoplayer : public Engine::IInputSource {
 public:
  struct LevelResult {
    int LevelNumber = 0;  ///< the regular level number, or the bonus number on a bonus level
    int MapIndex = 0;
    bool Flipped = false;
    bool Bonus = false;
    int Moves = 0;
    int Diamonds = 0;
    int Keys = 0;
    int Frames = 0;
    bool Won = false;
    /// Completed by a rewarded video's reward, not by moves.
    bool Skipped = false;
    std::string Line() const;
  };

  /// What the player reads and drives.
  struct Collaborators {
    Engine::FrameLoop& Loop;
    Engine::Input& Input;
    const MapAssets& Maps;
    Engine::SignalBus& SignalBus;
    LevelController& Level;
    LevelBonusController& Bonus;
    DonutMoveService& Mover;
    Zemrold::Donut& Donut;
    DiamondsService& Diamonds;
    KeysService& Keys;
    /// The screens the way on from a won level goes through (none: straight to the next).
    ScreenStack* Screens = nullptr;
    SkinsService* Skins = nullptr;
    /// The consent gate's popups (none: a game without the gate).
    LaunchGate::UiLaunchGateController* Gate = nullptr;
    /// The skip offer and its button (none: levels are always solved).
    SkipLevel::SkipLevelSystem* Skip = nullptr;
    UiSkipLevelButton* SkipButton = nullptr;
  };
  /// The collaborators of a started game.
  static Collaborators Of(GameScene& game);

  /// Plugs itself into the frame loop's input.
  explicit Autoplayer(const Collaborators& game);

  /// Plays the current level to its end within `frameBudget` frames of `step` seconds.
  /// `afterFrame`, when given, runs after every frame (drawing, pacing) and may stop play
  /// by returning false.
  LevelResult PlayLevel(float step, int frameBudget, const std::function<bool()>& afterFrame = {});
  /// Goes on to the next level (the result screen's next button).
  void NextLevel();
  /// Takes the way on the result screen offers, tapping through whatever screen is on top
  /// as a player would, until the next level is built: in the chest room opens as many
  /// chests as it takes keys and collects; offered a skin, buys in the shop while it can and
  /// closes it; then next. Says what it did ("chest room +37 diamonds +skin gold", "bought
  /// skin mint"), or nothing when it only went on.
  std::string TakeTheWayOn(float step, const std::function<bool()>& afterFrame = {});
  /// Meets the consent gate as a player does, through the pointer: waits for its consent
  /// popup, opens the privacy text and closes it, opens the terms and closes them, then
  /// confirms. Says what it did ("gate: read privacy, read terms, confirmed"), "gate:
  /// closed" when the gate closed by itself (confirmed before, offline, a failed
  /// download), or nothing without a gate.
  std::string PassTheGate(float step, const std::function<bool()>& afterFrame = {});
  /// Called with the donut's cell after every finished move (for replays).
  std::function<void(Engine::Vec2i)> OnMoveDone;
  /// Levels that can offer a skip are skipped by video when the offer comes.
  bool SkipLevels = false;

  void Poll(Engine::Input& input) override;

 private:
  std::vector<DonutDirection> Plan(LevelResult& result) const;
  bool CanOfferSkip() const;
  /// Starts play, waits for the offer and takes it; false when no offer came.
  bool Skip(float step, int frameBudget, LevelResult& result, const std::function<bool()>& afterFrame);
  void StartSwipe(DonutDirection direction);
  void Tap(const Engine::GameObject& object);
  void TapAt(Engine::Vec2 point);
  /// Steps frames until `done` holds (at most `most` frames); false when it never did.
  bool RunUntil(float step, const std::function<bool()>& done, int most, const std::function<bool()>& afterFrame);
  /// The same for what comes from outside the game (a download), which keeps the wall
  /// clock's time, not the frames': frames a millisecond apart at least, up to `most`.
  bool WaitFromOutside(float step, const std::function<bool()>& done, std::chrono::seconds most,
                       const std::function<bool()>& afterFrame);

  Collaborators _game;
  // The drag being fed: which frame of it comes next (0 = none running).
  int _dragFrame = 0;
  Engine::Vec2 _dragStart{0.0f};
  Engine::Vec2 _dragEnd{0.0f};
};

}  // namespace Tamber::Zemrold
