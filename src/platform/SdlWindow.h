#pragma once
// The game's window: turns SDL's events into the engine's pointer and keyboard state (the
// first finger on touch screens, the left mouse button otherwise; positions from the
// bottom-left corner), paces frames to the target rate and presents them.
#include <SDL.h>

#include "engine/app/Input.h"

namespace Tamber::Platform {

class SdlWindow : public Engine::IInputSource {
 public:
  SdlWindow(int width, int height);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void Poll(Engine::Input& input) override;
  /// The display's density in dots per inch; 0 when SDL cannot tell.
  float ScreenDpi() const;
  bool QuitRequested() const { return _quit; }
  /// Shows the frame, then waits out the rest of the frame's time slot; returns the seconds
  /// since the previous call.
  float PresentAndPace(int targetFrameRate);

 private:
  void OnEvent(const SDL_Event& event, Engine::Input& input);
  Engine::Vec2 FromBottomLeft(float x, float y) const;

  SDL_Window* _window = nullptr;
  bool _quit = false;
  bool _fingerDown = false;
  SDL_FingerID _finger = 0;
  Uint64 _lastFrame = 0;
};

}  // namespace Tamber::Platform
