#pragma once
// The game's window and its OpenGL context: turns SDL's events into the engine's pointer
// and keyboard state (the first finger on touch screens, the left mouse button otherwise;
// positions from the bottom-left corner), reports the screen's density and whether the
// window has focus or the app is in the background, toggles full screen with F11, paces
// frames to the target rate and shows each at its slot.
#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "platform/FramePacer.h"
#include "platform/GlSurface.h"

struct SDL_Window;
union SDL_Event;

namespace Tamber::Platform {

struct WindowOptions {
  int Width = 540;
  int Height = 960;
  bool Fullscreen = false;
  /// Not shown on the desktop (tests, screenshots); still drawn into.
  bool Hidden = false;
  /// OpenGL ES 3.0 instead of desktop OpenGL 3.3 core (what phones run).
  bool Es = false;
  /// Multisampling asked for (smooth edges): 0, 2 or 4 samples, or AutoSamples; falls back
  /// to none when the driver has none.
  int Samples = 4;
};

/// Four samples on a graphics card, none on a software renderer, which would spend most of
/// a frame on them.
inline constexpr int AutoSamples = -1;

class SdlWindow : public Engine::IInputSource, public GlSurface {
 public:
  /// Density assumed when the system does not report one.
  static constexpr float FallbackDpi = Engine::Input::FallbackDpi;

  /// Opens the window with a current GL context; throws std::runtime_error when SDL or the
  /// driver cannot give one.
  explicit SdlWindow(const WindowOptions& options = {});
  /// The samples to ask for: `requested` unless it is AutoSamples, which takes none on a
  /// software renderer (named in GL_RENDERER as llvmpipe or softpipe) and four elsewhere.
  static int SamplesFor(int requested, std::string_view renderer);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void Poll(Engine::Input& input) override;
  bool QuitRequested() const { return _quit; }
  Engine::Vec2i DrawableSize() const override;
  Engine::Vec2i WindowSize() const;
  void SwapBuffers() override;
  /// The frame rate the frames from the next one on are shown at (each swap waits for its
  /// slot unless vsync already holds the pace; 0: shown as soon as drawn); returns the
  /// seconds since the previous call, the step of the frame that follows.
  float Pace(int targetFrameRate);
  void SetFullscreen(bool fullscreen);

  bool HasVsync() const { return _vsync; }
  int Samples() const { return _samples; }
  /// The display's density in dots per inch; FallbackDpi when the system cannot tell.
  float ScreenDpi() const;

 private:
  void CreateContext(const WindowOptions& options, int samples);
  void DestroyContext();
  void OnEvent(const SDL_Event& event, Engine::Input& input);
  void OnKey(const SDL_Event& event, Engine::Input& input);
  void OnFinger(const SDL_Event& event, Engine::Input& input);
  Engine::Vec2 FromBottomLeft(float x, float y) const;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _quit = false;
  bool _fullscreen = false;
  bool _vsync = false;
  int _samples = 0;
  bool _fingerDown = false;
  std::int64_t _finger = 0;
  std::uint64_t _lastPace = 0;
  FramePacer _pacer;
};

}  // namespace Tamber::Platform
