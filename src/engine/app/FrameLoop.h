#pragma once
// One frame of the game in a fixed order. Comments elsewhere say "frame step N" for the
// steps of `FrameStep` below; before step 1 the start code of newly active components runs.
// The same loop drives the window and headless runs; only the step length differs.
#include <vector>

#include "engine/render/DrawList.h"

namespace Tamber::Engine {

/// The frame's steps, in order.
enum class FrameStep {
  Input = 1,     ///< the platform's pointer, keys and window state for this frame (`Input`)
  Events = 2,    ///< the canvas event system: layout, pointer routing, button presses and clicks
  Ticks = 3,     ///< context tick hooks, the application-wide context's first, then the scene's
  Updates = 4,   ///< components' per-frame updates
  Routines = 5,  ///< timed routines whose wait is over resume
  Tweens = 6,    ///< tweens and delayed calls advance; their callbacks run here
  Contacts = 7,  ///< trigger contacts on the new poses are found and reported
  Free = 8,      ///< destroyed objects are freed
  Draw = 9,      ///< the frame's draw list is built (meshes, then canvas quads) and drawn
};

class Contacts;
class Context;
class EventSystem;
class Input;
class IInputSource;
class IRenderer;
class Scene;
class Tweens;

class FrameLoop {
 public:
  FrameLoop(Scene& scene, Tweens& tweens, Input& input);

  void SetInputSource(IInputSource* source) { _inputSource = source; }
  /// Routes the pointer to the canvases right after input; none leaves them untouched by it.
  void SetEventSystem(EventSystem* events) { _eventSystem = events; }
  /// Draws and presents each frame as its last step; none (headless) draws nothing.
  void SetRenderer(IRenderer* renderer) { _renderer = renderer; }
  /// Tick hooks run per context in the order the contexts were added.
  void AddTickingContext(Context& context) { _contexts.push_back(&context); }

  void Step(float deltaSeconds);

 private:
  Scene& _scene;
  Tweens& _tweens;
  Input& _input;
  Contacts& _contacts;
  IInputSource* _inputSource = nullptr;
  EventSystem* _eventSystem = nullptr;
  IRenderer* _renderer = nullptr;
  std::vector<Context*> _contexts;
  DrawList _drawList;  // reused frame to frame
};

}  // namespace Tamber::Engine
