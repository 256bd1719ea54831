#pragma once
// One frame of the game in a fixed order:
//   start code of newly active components, platform input, context tick hooks
//   (application-wide first, then the scene's), components' updates, timed routines,
//   tweens and delayed calls, trigger contacts on the new poses, freeing destroyed objects.
// The same loop drives the window and headless runs; only the step length differs.
#include <vector>

namespace Tamber::Engine {

class Context;
class Input;
class IInputSource;
class Scene;
class Tweens;

class FrameLoop {
 public:
  FrameLoop(Scene& scene, Tweens& tweens, Input& input);

  void SetInputSource(IInputSource* source) { _inputSource = source; }
  /// Tick hooks run per context in the order the contexts were added.
  void AddTickingContext(Context& context) { _contexts.push_back(&context); }

  void Step(float deltaSeconds);

 private:
  Scene& _scene;
  Tweens& _tweens;
  Input& _input;
  IInputSource* _inputSource = nullptr;
  std::vector<Context*> _contexts;
};

}  // namespace Tamber::Engine
