#pragma once
// The small "Quit?" panel a desktop's Escape opens with nothing else to close: Yes ends the
// program, No (or Escape again) goes back to the game.
#include "engine/ui/ScreenNodes.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class Button;
class Input;
class Label;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class UiQuitScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/quit.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Label> Title{"Panel/Title"};
    static constexpr Engine::ScreenPart<Engine::Button> Yes{"Panel/Yes"};
    static constexpr Engine::ScreenPart<Engine::Button> No{"Panel/No"};
  };
  static const Engine::ScreenTable Table;

  UiQuitScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, Engine::Input& input, Engine::Button& yes,
               Engine::Button& no)
      : UiPanel(bus, tweens), _input(input), _yes(yes), _no(no) {}

  Engine::Button& YesButton() const { return _yes; }
  Engine::Button& NoButton() const { return _no; }

 protected:
  void Start() override;

 private:
  Engine::Input& _input;
  Engine::Button& _yes;
  Engine::Button& _no;
};

}  // namespace Tamber::Zemrold
