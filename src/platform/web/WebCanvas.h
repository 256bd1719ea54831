#pragma once
// The page's canvas as the game's window: a WebGL 2 context (the renderer's GLES 3 path) and
// the page's input turned into the engine's pointer and keyboard state, as the desktop window
// does: the first finger, or the left mouse button (followed outside the canvas until it is
// released), arrow/Enter/Escape keys, the wheel, focus, the page hidden or shown. Positions
// are CSS pixels from the canvas's bottom-left corner; the backing store is the CSS size
// times the device pixel ratio, capped for speed; the screen's safe-area insets go to the
// layout with the input. Events are kept as they come and handed to
// the frame's input in order at its start.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "platform/GlSurface.h"

namespace Tamber::Platform {

class WebCanvas : public Engine::IInputSource, public GlSurface {
 public:
  /// The largest backing-store scale: a phone's ratio of 3 would triple the pixels of 2 for
  /// a software renderer and little to see.
  static constexpr double MaxPixelRatio = 2.0;

  /// Takes the canvas of the CSS selector; throws std::runtime_error without WebGL 2.
  explicit WebCanvas(const char* selector = "#canvas");
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  void Poll(Engine::Input& input) override;
  Engine::Vec2i DrawableSize() const override { return _drawable; }
  /// The browser shows what was drawn when the frame's callback returns.
  void SwapBuffers() override {}
  /// The canvas's size in CSS pixels.
  Engine::Vec2 CssSize() const { return _css; }
  /// Called at once (not at the next frame) when the page is hidden or shown again: the
  /// browser runs no frames for a hidden page, so what must be kept is kept from here.
  void OnVisibility(std::function<void(bool hidden)> handler) { _visibility = std::move(handler); }

  enum class EventKind { Pointer, Key, Wheel, Hidden, Shown, Focus, Blur };
  struct Event {
    EventKind Kind;
    bool Down = false;
    Engine::Vec2 At{0.0f};
    Engine::Key Key = Engine::Key::Enter;
    float Notches = 0.0f;
  };
  // Written by the page's event callbacks.
  void Push(const Event& event) { _events.push_back(event); }
  void PageHidden(bool hidden);
  /// Converts page (client) coordinates to the canvas's bottom-left pixels.
  Engine::Vec2 FromClient(double x, double y) const;
  /// From the canvas's top-left corner.
  Engine::Vec2 FromTarget(double x, double y) const { return {static_cast<float>(x), _css.y - static_cast<float>(y)}; }
  bool FingerDown() const { return _fingerDown; }
  void SetFinger(bool down, std::int64_t id) {
    _fingerDown = down;
    _finger = id;
  }
  std::int64_t Finger() const { return _finger; }
  bool MouseDown() const { return _mouseDown; }
  void SetMouseDown(bool down) { _mouseDown = down; }

 private:
  void Measure();
  static void Apply(const Event& event, Engine::Input& input);

  const char* _selector;
  std::intptr_t _context = 0;
  Engine::Vec2 _css{0.0f};
  Engine::Vec2i _drawable{0, 0};
  Engine::SafeInsets _insets;
  float _dpi = 96.0f;
  std::vector<Event> _events;
  std::function<void(bool)> _visibility;
  bool _fingerDown = false;
  std::int64_t _finger = 0;
  bool _mouseDown = false;
};

}  // namespace Tamber::Platform
