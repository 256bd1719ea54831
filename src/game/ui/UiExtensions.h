#pragma once
// How every screen wires a button: whatever code wired it before goes, so a screen that
// wires its buttons each time it opens still runs one handler per click. Listeners set in
// the screen's data stay.
#include <functional>

#include "engine/ui/Button.h"

namespace Tamber::Ui {

struct UiExtensions {
  static void AddSingleClickListener(Engine::Button& button, std::function<void()> listener) {
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener(std::move(listener));
  }
};

}  // namespace Tamber::Ui
