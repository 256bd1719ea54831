/*
 * Awake finds the label and makes sure a button feeds Clicked, which looks up the link under the
 * pointer and passes its id to onClick.
 */
#include "game/launch_gate/UiTextButton.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Tamber::LaunchGate {

void UiTextButton::Awake() {
  _text = Owner().GetComponent<Engine::Label>();
  // Clicked uses _text without a check, so a missing label has to stop here.
  if (!_text) throw std::logic_error("the text button \"" + Owner().Name() + "\" has no label");
  Engine::Button* button = Owner().GetComponent<Engine::Button>();
  if (!button) button = &Owner().AddComponent<Engine::Button>();
  button->SetTargetGraphic(nullptr);
  button->OnClick().AddPersistentListener([this] { Clicked(); });
}

void UiTextButton::Clicked() {
  // The click is the release: where the pointer was let go.
  const auto link = _text->LinkAt(_input.Pointer().Position);
  if (link) onClick.Invoke(*link);
}

}  // namespace Tamber::LaunchGate
