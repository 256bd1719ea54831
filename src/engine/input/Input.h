#pragma once
// This frame's pointer and keyboard, as the platform reported them at the start of the
// frame. Positions are in pixels from the bottom-left corner of the window.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace Tamber::Engine {

enum class Key { Up, Down, Left, Right, Enter, Escape, Count };

/// What the pointer did this frame, with the platform's values.
enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// What the platform keeps from the game at the window's edges (a notch, a home bar, rounded
/// corners), in window pixels; none on a desktop.
struct SafeInsets {
  float Left = 0.0f, Top = 0.0f, Right = 0.0f, Bottom = 0.0f;
  bool operator==(const SafeInsets&) const = default;
};

struct PointerState {
  bool IsDown = false;
  bool WentDown = false;  ///< pressed during this frame
  bool WentUp = false;    ///< released during this frame
  Vec2 Position{0.0f};
};

class Input {
 public:
  const PointerState& Pointer() const { return _pointer; }
  bool IsKeyDown(Key key) const { return _keys[Index(key)].down; }
  bool WasKeyPressed(Key key) const { return _keys[Index(key)].pressed; }
  /// Mouse-wheel notches turned this frame: positive away from the player (scrolls up).
  float Wheel() const { return _wheel; }
  /// What density to assume when the platform cannot tell: a common phone's.
  static constexpr float FallbackDpi = 160.0f;

  /// Screen density in dots per inch; 0 when the platform cannot tell.
  float Dpi() const { return _dpi; }
  /// The density to measure distances on the screen with.
  float DpiOrFallback() const { return _dpi > 0.0f ? _dpi : FallbackDpi; }
  /// The window's size in the pointer's pixels; (0, 0) when there is no window (headless).
  const Vec2& ScreenSize() const { return _screenSize; }

  // Written by the platform's input source.
  void BeginFrame();
  void SetPointer(bool isDown, const Vec2& position);
  void SetKey(Key key, bool isDown);
  void AddWheel(float notches) { _wheel += notches; }
  void SetDpi(float dpi) { _dpi = dpi; }
  /// The game asks the program to end (Escape with nothing left to close).
  bool QuitRequested() const { return _quitRequested; }
  void RequestQuit() { _quitRequested = true; }
  /// This frame the platform said the app is about to go to the background.
  bool GoingToBackground() const { return _goingToBackground; }
  /// Also marks the app as in the background until the platform says it is back.
  void SetGoingToBackground() { _goingToBackground = _inBackground = true; }
  /// From going to the background until the app is in front again (phones).
  bool InBackground() const { return _inBackground; }
  void SetInForeground() { _inBackground = false; }
  /// The window has the player's attention; false while another window is in front.
  /// True when the platform never says (headless runs, tests).
  bool HasFocus() const { return _hasFocus; }
  void SetFocus(bool focused) { _hasFocus = focused; }
  void SetScreenSize(const Vec2& size) { _screenSize = size; }
  /// The window less these is where the interface and the board go.
  const SafeInsets& Insets() const { return _insets; }
  void SetInsets(const SafeInsets& insets) { _insets = insets; }

 private:
  struct KeyState {
    bool down = false;
    bool pressed = false;
  };
  static int Index(Key key) { return static_cast<int>(key); }

  PointerState _pointer;
  std::array<KeyState, static_cast<int>(Key::Count)> _keys{};
  float _dpi = 0.0f;
  float _wheel = 0.0f;
  bool _goingToBackground = false;
  bool _quitRequested = false;
  bool _inBackground = false;
  bool _hasFocus = true;
  Vec2 _screenSize{0.0f};
  SafeInsets _insets;
};

/// Where a frame's input comes from: the SDL event pump in the program, a script in tests.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  virtual void Poll(Input& input) = 0;
};

}  // namespace Tamber::Engine
