#include "platform/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/GlHeaders.h"
#include "platform/SoftwareRenderer.h"

namespace Tamber::Platform {

namespace {
bool ToKey(SDL_Keycode code, Engine::Key& key) {
  switch (code) {
    case SDLK_UP:
      key = Engine::Key::Up;
      return true;
    case SDLK_DOWN:
      key = Engine::Key::Down;
      return true;
    case SDLK_LEFT:
      key = Engine::Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Engine::Key::Right;
      return true;
    case SDLK_RETURN:
      key = Engine::Key::Enter;
      return true;
    case SDLK_ESCAPE:
      key = Engine::Key::Escape;
      return true;
    default:
      return false;
  }
}

void RequestContext(bool es, int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}
}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : _fullscreen(options.Fullscreen) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  // Touches arrive as fingers; we do not want them doubled as mouse clicks, nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  try {
    // Which renderer draws is known only once a context exists. Left to itself the window
    // starts plain, which is what a software renderer keeps (samples there cost it a lot at
    // start and in every frame); a graphics card then gets a window with samples instead.
    const int first = options.Samples == AutoSamples ? 0 : options.Samples;
    CreateContext(options, first);
    const int wanted = SamplesFor(options.Samples, CurrentRendererName());
    if (wanted != first) {
      DestroyContext();
      CreateContext(options, wanted);
    }
  } catch (...) {
    DestroyContext();
    SDL_Quit();
    throw;
  }
  _pacer.SetDisplayHolds(_vsync);
  _lastPace = SDL_GetPerformanceCounter();
}

int SdlWindow::SamplesFor(int requested, std::string_view renderer) {
  if (requested != AutoSamples) return requested;
  return IsSoftwareRenderer(renderer) ? 0 : 4;
}

void SdlWindow::DestroyContext() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
}

void SdlWindow::CreateContext(const WindowOptions& options, int wanted) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
  // Smooth edges when the driver offers multisampling; a plain context otherwise.
  for (int samples : {wanted, 0}) {
    RequestContext(options.Es, samples);
    _window = SDL_CreateWindow("Zemrold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width, options.Height,
                               flags);
    if (_window && (_context = SDL_GL_CreateContext(_window))) break;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (!_context)
    throw std::runtime_error(std::string("cannot create an OpenGL ") + (options.Es ? "ES 3.0" : "3.3 core") +
                             " context: " + SDL_GetError());
  SDL_GL_MakeCurrent(_window, _context);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &_samples);
  // The off-screen driver's swap never waits for a display, so it cannot pace frames.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  _vsync = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
  if (!_vsync) SDL_GL_SetSwapInterval(0);
}

SdlWindow::~SdlWindow() {
  DestroyContext();
  SDL_Quit();
}

Engine::Vec2i SdlWindow::DrawableSize() const {
  Engine::Vec2i size{0};
  SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
  return size;
}

Engine::Vec2i SdlWindow::WindowSize() const {
  Engine::Vec2i size{0};
  SDL_GetWindowSize(_window, &size.x, &size.y);
  return size;
}

void SdlWindow::SwapBuffers() {
  // The frame is drawn to the end before the wait, so that it shows right at its slot.
  if (_pacer.Holds()) glFinish();
  _pacer.WaitForSlot();
  const Uint64 before = SDL_GetPerformanceCounter();
  SDL_GL_SwapWindow(_window);
  _pacer.Shown(static_cast<double>(SDL_GetPerformanceCounter() - before) / SDL_GetPerformanceFrequency());
}

float SdlWindow::ScreenDpi() const {
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return FallbackDpi;
  return dpi;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullscreen = fullscreen;
}

Engine::Vec2 SdlWindow::FromBottomLeft(float x, float y) const { return {x, static_cast<float>(WindowSize().y) - y}; }

void SdlWindow::Poll(Engine::Input& input) {
  input.SetDpi(ScreenDpi());
  input.SetScreenSize(Engine::Vec2(WindowSize()));
  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(event, input);
}

void SdlWindow::OnEvent(const SDL_Event& event, Engine::Input& input) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      _quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      input.SetGoingToBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      input.SetInForeground();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocus(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && !_fingerDown)
        input.SetPointer(event.type == SDL_MOUSEBUTTONDOWN, FromBottomLeft(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL:
      input.AddWheel(
          static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
      break;
    case SDL_MOUSEMOTION:
      if (!_fingerDown) input.SetPointer(input.Pointer().IsDown, FromBottomLeft(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(event, input);
      break;
    default:
      break;
  }
}

void SdlWindow::OnKey(const SDL_Event& event, Engine::Input& input) {
  const bool down = event.type == SDL_KEYDOWN;
  if (event.key.keysym.sym == SDLK_F11 && down && !event.key.repeat) SetFullscreen(!_fullscreen);
  Engine::Key key;
  if (!ToKey(event.key.keysym.sym, key)) return;
  input.SetKey(key, down);
}

void SdlWindow::OnFinger(const SDL_Event& event, Engine::Input& input) {
  const Engine::Vec2i size = WindowSize();
  const auto at = FromBottomLeft(event.tfinger.x * size.x, event.tfinger.y * size.y);
  if (event.type == SDL_FINGERDOWN) {
    if (_fingerDown) return;  // only the first finger steers
    _fingerDown = true;
    _finger = event.tfinger.fingerId;
    input.SetPointer(true, at);
    return;
  }
  if (!_fingerDown || event.tfinger.fingerId != _finger) return;
  _fingerDown = event.type == SDL_FINGERMOTION;
  input.SetPointer(_fingerDown, at);
}

float SdlWindow::Pace(int targetFrameRate) {
  _pacer.SetRate(targetFrameRate);
  const Uint64 now = SDL_GetPerformanceCounter();
  const double elapsed = static_cast<double>(now - _lastPace) / SDL_GetPerformanceFrequency();
  _lastPace = now;
  return static_cast<float>(elapsed);
}

}  // namespace Tamber::Platform

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps allocations of its own until the program ends, which the leak checker
// would report as ours. Programs that open a window leave leak checking to the engine's and
// the game's own test programs, which never load the driver.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
