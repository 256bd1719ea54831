#include "platform/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <stdexcept>

namespace Tamber::Platform {

namespace {

// Where the canvas lies on the page, for mouse events that arrive on the window while a
// button is held outside the canvas.
EM_JS(double, CanvasLeft, (const char* selector), { return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().left; });
EM_JS(double, CanvasTop, (const char* selector), { return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().top; });
// The screen's safe-area insets in CSS pixels (0 top, 1 right, 2 bottom, 3 left), as the
// page's probe element takes them from env(safe-area-inset-*).
EM_JS(double, SafeInset, (int side), {
  var style = getComputedStyle(document.getElementById('safe-area'));
  return parseFloat([style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][side]) || 0;
});
// Phones and tablets (a coarse pointer) hold about 160 CSS pixels to the inch; desktops 96.
EM_JS(int, CoarsePointer, (), { return matchMedia('(pointer: coarse)').matches ? 1 : 0; });

WebCanvas& Of(void* user) { return *static_cast<WebCanvas*>(user); }

std::optional<Engine::Key> KeyOf(const char* code) {
  static constexpr std::pair<const char*, Engine::Key> Keys[] = {
      {"ArrowUp", Engine::Key::Up},       {"ArrowDown", Engine::Key::Down}, {"ArrowLeft", Engine::Key::Left},
      {"ArrowRight", Engine::Key::Right}, {"Enter", Engine::Key::Enter},   {"NumpadEnter", Engine::Key::Enter},
      {"Escape", Engine::Key::Escape},
  };
  for (const auto& [name, key] : Keys)
    if (std::strcmp(code, name) == 0) return key;
  return std::nullopt;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
  const auto key = KeyOf(event->code);
  if (!key) return EM_FALSE;  // the page keeps every other key (reload, developer tools)
  if (!event->repeat) Of(user).Push({WebCanvas::EventKind::Key, type == EMSCRIPTEN_EVENT_KEYDOWN, {}, *key});
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  WebCanvas& canvas = Of(user);
  if (canvas.FingerDown()) return EM_FALSE;
  const Engine::Vec2 at = canvas.FromClient(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (event->button != 0) return EM_FALSE;
    canvas.SetMouseDown(true);
    canvas.Push({WebCanvas::EventKind::Pointer, true, at});
    return EM_TRUE;
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (event->button != 0 || !canvas.MouseDown()) return EM_FALSE;
    canvas.SetMouseDown(false);
  }
  canvas.Push({WebCanvas::EventKind::Pointer, canvas.MouseDown(), at});
  return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* user) {
  // One notch is about 100 pixels of a line-based wheel; upwards (negative deltaY) is positive.
  const double lines = event->deltaMode == DOM_DELTA_PIXEL ? event->deltaY / 100.0 : event->deltaY;
  Of(user).Push({WebCanvas::EventKind::Wheel, false, {}, Engine::Key::Enter, static_cast<float>(-lines)});
  return EM_TRUE;
}

// The first finger drives the pointer until it lifts; the others are ignored. Every touch on
// the canvas is the game's: the page neither scrolls, zooms nor selects under a swipe.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  WebCanvas& canvas = Of(user);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const Engine::Vec2 at = canvas.FromTarget(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (canvas.FingerDown()) continue;
      canvas.SetFinger(true, touch.identifier);
      canvas.Push({WebCanvas::EventKind::Pointer, true, at});
    } else if (canvas.FingerDown() && touch.identifier == canvas.Finger()) {
      const bool down = type == EMSCRIPTEN_EVENT_TOUCHMOVE;
      if (!down) canvas.SetFinger(false, 0);
      canvas.Push({WebCanvas::EventKind::Pointer, down, at});
    }
  }
  return EM_TRUE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  Of(user).PageHidden(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
  Of(user).Push({type == EMSCRIPTEN_EVENT_FOCUS ? WebCanvas::EventKind::Focus : WebCanvas::EventKind::Blur});
  return EM_FALSE;
}

}  // namespace

WebCanvas::WebCanvas(const char* selector) : _selector(selector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;  // the backing store's density smooths the edges instead
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  _context = emscripten_webgl_create_context(selector, &attributes);
  if (_context <= 0) throw std::runtime_error("this browser gives no WebGL 2 context");
  emscripten_webgl_make_context_current(_context);
  _dpi = CoarsePointer() ? Engine::Input::FallbackDpi : 96.0f;
  Measure();

  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(window, this, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback(selector, this, EM_TRUE, OnMouse);
  // Moves and the release are heard on the whole window: a drag that leaves the canvas goes on.
  emscripten_set_mousemove_callback(window, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(window, this, EM_TRUE, OnMouse);
  emscripten_set_wheel_callback(selector, this, EM_TRUE, OnWheel);
  emscripten_set_touchstart_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityChange);
  emscripten_set_focus_callback(window, this, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(window, this, EM_TRUE, OnFocus);
}

WebCanvas::~WebCanvas() {
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(_context);
}

// The page's layout sets the canvas's CSS size (the whole page); the backing
// store follows it and the device's pixel ratio, measured every frame, so a resize or a turn
// of the phone shows in the next frame.
void WebCanvas::Measure() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(_selector, &width, &height);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MaxPixelRatio);
  _css = {static_cast<float>(width), static_cast<float>(height)};
  const Engine::Vec2i drawable{std::max(1, static_cast<int>(std::lround(width * ratio))),
                               std::max(1, static_cast<int>(std::lround(height * ratio)))};
  if (drawable == _drawable) return;
  emscripten_set_canvas_element_size(_selector, drawable.x, drawable.y);
  _drawable = drawable;
  // A turned or resized screen has its insets anew.
  _insets = {static_cast<float>(SafeInset(3)), static_cast<float>(SafeInset(0)), static_cast<float>(SafeInset(1)),
             static_cast<float>(SafeInset(2))};
}

Engine::Vec2 WebCanvas::FromClient(double x, double y) const {
  return FromTarget(x - CanvasLeft(_selector), y - CanvasTop(_selector));
}

void WebCanvas::PageHidden(bool hidden) {
  Push({hidden ? EventKind::Hidden : EventKind::Shown});
  if (_visibility) _visibility(hidden);
}

void WebCanvas::Poll(Engine::Input& input) {
  Measure();
  input.SetDpi(_dpi);
  input.SetScreenSize(_css);
  input.SetInsets(_insets);
  // A press and its release in one frame would be no press at all to the game: a release
  // that follows this frame's press waits, with what came after it, for the next frame.
  bool pressed = false;
  std::size_t used = 0;
  for (; used < _events.size(); ++used) {
    const Event& event = _events[used];
    if (event.Kind == EventKind::Pointer && !event.Down && pressed) break;
    Apply(event, input);
    pressed = pressed || (event.Kind == EventKind::Pointer && event.Down);
  }
  _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(used));
}

void WebCanvas::Apply(const Event& event, Engine::Input& input) {
  switch (event.Kind) {
    case EventKind::Pointer: input.SetPointer(event.Down, event.At); break;
    case EventKind::Key: input.SetKey(event.Key, event.Down); break;
    case EventKind::Wheel: input.AddWheel(event.Notches); break;
    case EventKind::Hidden: input.SetGoingToBackground(); break;
    case EventKind::Shown: input.SetInForeground(); break;
    case EventKind::Focus: input.SetFocus(true); break;
    case EventKind::Blur: input.SetFocus(false); break;
  }
}

}  // namespace Tamber::Platform
