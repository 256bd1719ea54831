#pragma once
// The screens that accompany play: the in-game bar (caption and restart), the overlay
// (diamond count and its icon), the key slots, the main menu, and the mode selection with
// the button that opens it. Each reacts to the level's and the wallets' signals and holds
// no game state of its own; its parts are the nodes of its screen file, given by the
// composition when the screen is built.
#include <functional>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "engine/ui/ScreenNodes.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class GridLayout;
class Button;
class GameObject;
class Label;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class DiamondsService;
class KeysService;
class LevelController;
struct LevelStateChangedSignal;

class UiIngameScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/ingame.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Label> LevelText{"LevelText"};
    static constexpr Engine::ScreenPart<Engine::Button> Restart{"Restart"};
  };
  static const Engine::ScreenTable Table;

  UiIngameScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, LevelController& levelController,
                 Engine::Label& levelText, Engine::Button& restartButton)
      : UiPanel(bus, tweens), _levelController(levelController), _levelText(levelText), _restartButton(restartButton) {}
  Engine::Button& RestartButton() const { return _restartButton; }

  void SetLevelNumber();

 protected:
  void Start() override;

 private:
  void OnLevelStateChanged(const LevelStateChangedSignal& signal);

  LevelController& _levelController;
  Engine::Label& _levelText;
  Engine::Button& _restartButton;
};

class UiOverlayScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/overlay.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GameObject> DiamondIcon{"DiamondIcon"};
    static constexpr Engine::ScreenPart<Engine::Label> DiamondsText{"DiamondsText"};
  };
  static const Engine::ScreenTable Table;

  static constexpr float ShakeSeconds = 0.1f;
  static constexpr float ShakeStrength = 0.2f;
  static constexpr int ShakeVibrato = 6;

  UiOverlayScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, DiamondsService& diamondsService,
                  Engine::GameObject& icon, Engine::Label& diamondsText)
      : UiPanel(bus, tweens),
        _tweens(tweens),
        _diamondsService(diamondsService),
        _icon(icon),
        _diamondsText(diamondsText) {}

  void UpdateDiamondsText();
  /// A short scale jitter of the icon, back to its size when done; shakes overlap.
  void DoDiamondShake();

 protected:
  void Start() override;

 private:
  Engine::Tweens& _tweens;
  DiamondsService& _diamondsService;
  Engine::GameObject& _icon;
  Engine::Label& _diamondsText;
};

class UiKeysCounter : public Engine::Component {
 public:
  /// The nodes of ui/keys.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GridLayout> Slots{"Slots"};
  };
  static const Engine::ScreenTable Table;
  /// One slot, from ui/hud_key.json: a key's outline, and the key over it once held.
  struct SlotNodes {
    static constexpr Engine::ScreenPart<Engine::GameObject> Key{"Key"};
  };
  static const Engine::ScreenTable SlotTable;

  /// `slots`: as many as the chest room takes; `makeSlot` builds one under the row and
  /// gives its key.
  UiKeysCounter(Engine::SignalBus& bus, KeysService& keysService, int slots, Engine::GridLayout& row,
                std::function<Engine::GameObject&(Engine::Transform&)> makeSlot)
      : _bus(bus), _keysService(keysService), _slots(slots), _row(row), _makeSlot(std::move(makeSlot)) {}

  void RefreshCounter();

 protected:
  void Start() override;

 private:
  Engine::SignalBus& _bus;
  KeysService& _keysService;
  int _slots;
  Engine::GridLayout& _row;
  std::function<Engine::GameObject&(Engine::Transform&)> _makeSlot;
  std::vector<Engine::GameObject*> _activeKeys;
};

class UiMainMenuScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/main_menu.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Button> ModesButton{"ModesButton"};
    static constexpr Engine::ScreenPart<Engine::Button> ShopButton{"ShopButton"};
    static constexpr Engine::ScreenPart<Engine::GameObject> ShopBadge{"ShopButton/Badge"};
    static constexpr Engine::ScreenPart<Engine::Button> SettingsButton{"SettingsButton"};
    static constexpr Engine::ScreenPart<Engine::Label> Hint{"Hint"};
  };
  static const Engine::ScreenTable Table;
  /// What each kind of level asks of the player, under the board until play starts.
  static constexpr const char* RegularHint = "Swipe to roll the donut onto the finish";
  static constexpr const char* BonusHint = "Collect every diamond";

  UiMainMenuScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, LevelController& levelController,
                   Engine::Label& hint)
      : UiPanel(bus, tweens), _levelController(levelController), _hint(hint) {}

 protected:
  void Start() override;

 private:
  void ShowHint();

  LevelController& _levelController;
  Engine::Label& _hint;
};

class UiModeSelectionScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/mode_selection.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Button> Close{"Panel/Close"};
  };
  static const Engine::ScreenTable Table;

  UiModeSelectionScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, Engine::Button& closeButton)
      : UiPanel(bus, tweens), _closeButton(closeButton) {}
  Engine::Button& CloseButton() const { return _closeButton; }

 protected:
  void Start() override;

 private:
  Engine::Button& _closeButton;
};

class UiModeSelectionButton : public Engine::Component {
 public:
  UiModeSelectionButton(UiModeSelectionScreen& modeSelectionScreen, Engine::Button& button)
      : _modeSelectionScreen(modeSelectionScreen), _button(button) {}

 protected:
  void Start() override;

 private:
  UiModeSelectionScreen& _modeSelectionScreen;
  Engine::Button& _button;
};

}  // namespace Tamber::Zemrold
