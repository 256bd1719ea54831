#pragma once
// One frame of the game in a fixed order:
//   start code of newly active components, platform input, the canvas event system
//   (layout, pointer routing, button presses and clicks), context tick hooks
//   (application-wide first, then the scene's), components' updates, timed routines,
//   tweens and delayed calls, trigger contacts on the new poses, freeing destroyed objects,
//   drawing (when a renderer is set): the frame's draw list is built from the scene (meshes,
//   then the canvases' quads) and the renderer consumes it, writing nothing back.
// The same loop drives the window and headless runs; only the step length differs.
#include <vector>

#include "engine/render/DrawList.h"

namespace Tamber::Engine {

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
