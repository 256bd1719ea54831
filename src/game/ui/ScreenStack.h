#pragma once
// Which screen or popup is on top: the one opened last of those open now. Escape (a phone's
// back) acts on the top one only, closing it where it can be closed; with nothing open, or
// on a screen that cannot be closed (the result, the consent), it asks whether to quit.
// Enter presses the top one's one default action, never a screen's under it. The
// autoplayer asks it what is on top and what a player would tap there next.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/context/Hooks.h"

namespace Tamber::Engine {
class Button;
class Input;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class ScreenStack : public Engine::ITickable {
 public:
  struct Screen {
    std::string Name;
    std::function<bool()> IsOpen;
    /// Enter's button, or none now (a purchase playing, nothing to confirm yet).
    std::function<Engine::Button*()> Default;
    /// Escape: closes the screen, or waits while it is busy; none: it cannot be closed.
    std::function<void()> Back;
    /// What a player taps next on it; none: the default action.
    std::function<Engine::Button*()> Next;
  };

  /// `keys`: a desktop keyboard's Escape and Enter act (phones and tests may go without).
  ScreenStack(Engine::Input& input, bool keys) : _input(input), _keys(keys) {}

  /// Screens opened at the same moment lie in the order they were added, the last on top.
  void Add(Screen screen);
  /// The top screen, or none when nothing is open.
  const Screen* Top();
  /// What Escape does with nothing to close; none: the program ends.
  std::function<void()> AskToQuit;

  /// Escape and Enter, this frame.
  void Tick() override;
  void Escape();
  void Enter();

 private:
  void Refresh();

  Engine::Input& _input;
  bool _keys;
  std::vector<Screen> _screens;
  /// For each screen: when it was first seen open (0: closed).
  std::vector<std::uint64_t> _openedAt;
  std::uint64_t _moment = 0;
};

/// What a screen's default action may press: a button that is shown and responds.
bool Pressable(const Engine::Button* button);

}  // namespace Tamber::Zemrold
