#pragma once
// The panel that closes every completed level: the caption, confetti, and exactly one way
// on: the chest room when enough keys are held, else a skin when one is affordable (with a
// no-thanks button popping in late), else the next level.
#include <functional>
#include <string>
#include <vector>

#include "engine/context/Hooks.h"
#include "engine/core/Math.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class Button;
class GameObject;
class Input;
class Label;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Ads {
class SandboxVideoScreen;
}

namespace Tamber::Zemrold {

class ChestRoomService;
class LevelController;
class SkinsService;
class UiSettingsScreen;
class UiChestRoomScreen;
class UiShopScreen;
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
                 ChestRoomService& chestRoomService, SkinsService& skinsService, UiShopScreen& shopScreen,
                 UiChestRoomScreen& chestRoomScreen, Parts parts)
      : UiPanel(bus, tweens),
        _tweens(tweens),
        _levelController(levelController),
        _chestRoomService(chestRoomService),
        _skinsService(skinsService),
        _shopScreen(shopScreen),
        _chestRoomScreen(chestRoomScreen),
        _parts(parts) {}

  void Show(bool ignoreAnimation) override;
  void Hide(bool ignoreAnimation) override;
  void SetCompleteText();
  /// Presses the one way on the panel offers (Enter on a desktop); false when it offers none.
  bool PressOnward();
  const Parts& Buttons() const { return _parts; }
  /// Called as the panel shows its confetti (their sound).
  std::function<void()> ConfettiStarts;

 protected:
  void Start() override;

 private:
  void OnLevelStateChanged(const LevelStateChangedSignal& signal);

  Engine::Tweens& _tweens;
  LevelController& _levelController;
  ChestRoomService& _chestRoomService;
  SkinsService& _skinsService;
  UiShopScreen& _shopScreen;
  UiChestRoomScreen& _chestRoomScreen;
  Parts _parts;
};

/// Desktop keys for the screens: Enter takes the result panel's way on; Escape closes the
/// shop, or the chest room once its prizes are collected, and with nothing to close ends
/// the game.
class ScreenKeys : public Engine::ITickable {
 public:
  /// `video`: the rewarded video's screen, when the game has one.
  ScreenKeys(Engine::Input& input, UiResultScreen& result, UiShopScreen& shop, UiChestRoomScreen& chestRoom,
             UiSettingsScreen& settings, Ads::SandboxVideoScreen* video = nullptr)
      : _input(input), _result(result), _shop(shop), _chestRoom(chestRoom), _settings(settings), _video(video) {}
  void Tick() override;

 private:
  Engine::Input& _input;
  UiResultScreen& _result;
  UiShopScreen& _shop;
  UiChestRoomScreen& _chestRoom;
  UiSettingsScreen& _settings;
  Ads::SandboxVideoScreen* _video;
};

}  // namespace Tamber::Zemrold
