#pragma once
// The panel that closes every completed level: the caption, confetti, and exactly one way
// on: the chest room when enough keys are held, else a skin when one is affordable (with a
// no-thanks button popping in late), else the next level.
#include <functional>
#include <string>
#include <vector>

#include "engine/context/Hooks.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScreenNodes.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class Button;
class GameObject;
class Label;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class ChestRoomService;
class LevelController;
class SkinsService;
struct LevelStateChangedSignal;

/// One piece of confetti: once switched on it falls, spins and fades by itself, then goes.
class UiConfettiPiece : public Engine::Component {
 public:
  static constexpr float LifeSeconds = 1.6f;
  void Restart();

 protected:
  void Update() override;

 private:
  float _age = 0.0f;
  float _fall = 0.0f, _drift = 0.0f, _spin = 0.0f, _phase = 0.0f;
  Engine::Vec2 _start{0.0f};
};

class UiResultConfetti : public Engine::Component {
 public:
  static constexpr const char* TweenId = "confetti_tween";
  UiResultConfetti(Engine::Tweens& tweens, std::vector<UiConfettiPiece*> pieces)
      : _tweens(tweens), _confetti(std::move(pieces)) {}

  /// Each piece comes on after its own random wait of 0.25 to 1 s.
  void ShowRandomly();
  /// Pieces still waiting never come; every piece goes.
  void Reset();

 protected:
  void Start() override { Reset(); }

 private:
  Engine::Tweens& _tweens;
  std::vector<UiConfettiPiece*> _confetti;
};

class UiResultScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/result.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GameObject> Buttons{"Buttons"};
    static constexpr Engine::ScreenPart<Engine::Button> Next{"Buttons/Next"};
    static constexpr Engine::ScreenPart<Engine::Button> ChestRoom{"Buttons/ChestRoom"};
    static constexpr Engine::ScreenPart<Engine::Button> UnlockSkin{"Buttons/UnlockSkin"};
    static constexpr Engine::ScreenPart<Engine::Button> NoThanks{"Buttons/NoThanks"};
    static constexpr Engine::ScreenPart<Engine::Label> CompleteText{"CompleteText"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Confetti{"Confetti"};
  };
  static const Engine::ScreenTable Table;

  struct Parts {
    Engine::GameObject& ButtonsHolder;
    Engine::Button& NextButton;
    Engine::Button& ChestRoomButton;
    Engine::Button& UnlockSkinButton;
    Engine::Button& NoThanksButton;
    Engine::Label& CompleteText;
    UiResultConfetti& Confetti;
  };

  UiResultScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, LevelController& levelController,
                 ChestRoomService& chestRoomService, SkinsService& skinsService, Parts parts)
      : UiPanel(bus, tweens),
        _tweens(tweens),
        _levelController(levelController),
        _chestRoomService(chestRoomService),
        _skinsService(skinsService),
        _parts(parts) {}

  /// How far the buttons rise from the bottom edge as the panel shows: below the board.
  static constexpr float ButtonsRise = 100.0f;

  void Show(bool ignoreAnimation) override;
  void Hide(bool ignoreAnimation) override;
  /// The caption of the level just won (the next one's number on a regular level).
  void SetCompleteText();
  /// The one way on the panel offers now (Enter on a desktop), or none.
  Engine::Button* Onward();
  const Parts& Buttons() const { return _parts; }
  /// Called as the panel shows its confetti (their sound).
  std::function<void()> ConfettiStarts;
  /// Open what the panel offers (the chest room, and the shop on its first affordable page).
  std::function<void()> OpenChestRoom, OpenShop;

 protected:
  void Start() override;

 private:
  void OnLevelStateChanged(const LevelStateChangedSignal& signal);

  Engine::Tweens& _tweens;
  Engine::Tween _caption;
  LevelController& _levelController;
  ChestRoomService& _chestRoomService;
  SkinsService& _skinsService;
  Parts _parts;
};

}  // namespace Tamber::Zemrold
