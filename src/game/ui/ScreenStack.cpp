/*
 * Finds the top screen by polling: whenever it is needed, each registered screen is asked whether
 * it is open, and a growing counter stamps those newly seen open. Escape and Enter act on the
 * screen with the largest stamp.
 */
#include "game/ui/ScreenStack.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Tamber::Zemrold {

bool Pressable(const Engine::Button* button) {
  return button && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

void ScreenStack::Add(Screen screen) {
  _screens.push_back(std::move(screen));
  _openedAt.push_back(0);
}

void ScreenStack::Refresh() {
  // Seen open in one look: each later one counts as opened after the earlier.
  for (std::size_t i = 0; i < _screens.size(); ++i) {
    // A closed screen loses its stamp, so it comes back above the others: with A at 1 and B at 2,
    // A seen closed and then open again gets 3.
    if (!_screens[i].IsOpen())
      _openedAt[i] = 0;
    else if (_openedAt[i] == 0)
      _openedAt[i] = ++_moment;
  }
}

const ScreenStack::Screen* ScreenStack::Top() {
  Refresh();
  const Screen* top = nullptr;
  std::uint64_t latest = 0;
  for (std::size_t i = 0; i < _screens.size(); ++i)
    if (_openedAt[i] > latest) latest = _openedAt[i], top = &_screens[i];
  return top;
}

void ScreenStack::Tick() {
  if (!_keys) return;
  if (_input.WasKeyPressed(Engine::Key::Escape)) {
    Escape();
  } else if (_input.WasKeyPressed(Engine::Key::Enter)) {
    Enter();
  }
}

void ScreenStack::Escape() {
  const Screen* top = Top();
  if (top && top->Back) {
    top->Back();
  } else if (AskToQuit) {
    AskToQuit();
  } else {
    _input.RequestQuit();
  }
}

void ScreenStack::Enter() {
  const Screen* top = Top();
  if (!top || !top->Default) return;
  // Default may give no button at this moment; Pressable turns that null away too.
  if (Engine::Button* button = top->Default(); Pressable(button)) button->OnClick().Invoke();
}

}  // namespace Tamber::Zemrold
