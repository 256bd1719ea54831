#pragma once
// Turns clicks on a rich-text label into the identifiers of its links: a click that lands
// on a link's words invokes `onClick` with the link's id; a click on plain text does
// nothing. Its object carries the label; a button is added to it for the canvas's clicks
// (tinting nothing, so the text keeps its colours).
#include "engine/scene/Component.h"
#include "game/launch_gate/TextButtonEvent.h"

namespace Tamber::Engine {
class Input;
class Label;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class UiTextButton : public Engine::Component {
 public:
  explicit UiTextButton(const Engine::Input& input) : _input(input) {}

  TextButtonEvent onClick;

  Engine::Label& Text() const { return *_text; }

 protected:
  void Awake() override;

 private:
  void Clicked();

  const Engine::Input& _input;
  Engine::Label* _text = nullptr;
};

}  // namespace Tamber::LaunchGate
