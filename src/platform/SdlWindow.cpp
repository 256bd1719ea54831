#include "platform/SdlWindow.h"

#include <stdexcept>
#include <string>

namespace Tamber::Platform {

namespace {
bool ToKey(SDL_Keycode code, Engine::Key& key) {
  switch (code) {
    case SDLK_UP: key = Engine::Key::Up; return true;
    case SDLK_DOWN: key = Engine::Key::Down; return true;
    case SDLK_LEFT: key = Engine::Key::Left; return true;
    case SDLK_RIGHT: key = Engine::Key::Right; return true;
    case SDLK_RETURN: key = Engine::Key::Enter; return true;
    case SDLK_ESCAPE: key = Engine::Key::Escape; return true;
    default: return false;
  }
}
}  // namespace

SdlWindow::SdlWindow(int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  // Touches arrive as fingers; we do not want them doubled as mouse clicks, nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  _window = SDL_CreateWindow("Zemrold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    SDL_Quit();
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  }
  _lastFrame = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(_window);
  SDL_Quit();
}

Engine::Vec2 SdlWindow::FromBottomLeft(float x, float y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  return {x, static_cast<float>(height) - y};
}

float SdlWindow::ScreenDpi() const {
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0.0f;
  return ddpi;
}

void SdlWindow::Poll(Engine::Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(event, input);
}

void SdlWindow::OnEvent(const SDL_Event& event, Engine::Input& input) {
  int width = 0, height = 0;
  SDL_GetWindowSize(_window, &width, &height);
  switch (event.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Engine::Key key;
      if (!ToKey(event.key.keysym.sym, key)) break;
      input.SetKey(key, event.type == SDL_KEYDOWN);
      if (key == Engine::Key::Escape && event.type == SDL_KEYDOWN) _quit = true;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && !_fingerDown)
        input.SetPointer(event.type == SDL_MOUSEBUTTONDOWN, FromBottomLeft(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (!_fingerDown) input.SetPointer(input.Pointer().IsDown, FromBottomLeft(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (_fingerDown) break;  // only the first finger steers
      _fingerDown = true;
      _finger = event.tfinger.fingerId;
      input.SetPointer(true, FromBottomLeft(event.tfinger.x * width, event.tfinger.y * height));
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (!_fingerDown || event.tfinger.fingerId != _finger) break;
      _fingerDown = event.type == SDL_FINGERMOTION;
      input.SetPointer(_fingerDown, FromBottomLeft(event.tfinger.x * width, event.tfinger.y * height));
      break;
    default:
      break;
  }
}

float SdlWindow::PresentAndPace(int targetFrameRate) {
  // Until the renderer draws the scene, the window shows the floor's calm background tone.
  if (SDL_Surface* surface = SDL_GetWindowSurface(_window)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xF4, 0xEE, 0xE4));
    SDL_UpdateWindowSurface(_window);
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const double slot = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
  double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _lastFrame) / frequency;
  if (elapsed < slot) SDL_Delay(static_cast<Uint32>((slot - elapsed) * 1000.0));
  const Uint64 now = SDL_GetPerformanceCounter();
  elapsed = static_cast<double>(now - _lastFrame) / frequency;
  _lastFrame = now;
  return static_cast<float>(elapsed);
}

}  // namespace Tamber::Platform
