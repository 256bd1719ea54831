/*
 * Runs one frame by calling the engine's parts in a fixed order, each seeing what the earlier ones
 * did in the same frame. Input source, event system and renderer are optional, and their steps are
 * skipped while unset. The loop owns none of the parts it is given, so they must outlive it.
 */
#include "engine/app/FrameLoop.h"

#include "engine/context/Context.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Contacts.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/EventSystem.h"

namespace Tamber::Engine {

FrameLoop::FrameLoop(Scene& scene, Tweens& tweens, Input& input)
    : _scene(scene), _tweens(tweens), _input(input), _contacts(Contacts::Of(scene)) {}

void FrameLoop::Step(float deltaSeconds) {
  Time::BeginFrame(deltaSeconds);
  _scene.RunStarts();
  // FrameStep::Input
  _input.BeginFrame();
  if (_inputSource) _inputSource->Poll(_input);
  // Contexts are suspended before this frame's ticks, and the rest of the frame still runs.
  if (_input.GoingToBackground())
    for (Context* context : _contexts) context->Suspend();
  if (_eventSystem) _eventSystem->Process(_input);     // FrameStep::Events
  for (Context* context : _contexts) context->Tick();  // FrameStep::Ticks
  _scene.UpdateComponents();                           // FrameStep::Updates
  _scene.ResumeRoutines();                             // FrameStep::Routines
  _tweens.Update();                                    // FrameStep::Tweens
  _contacts.Step();                                    // FrameStep::Contacts
  _scene.FreeDestroyed();                              // FrameStep::Free
  if (_renderer) {                                     // FrameStep::Draw
    // Built after the free step, so objects destroyed this frame are already gone from the scene.
    // Canvas quads are added last, behind the meshes in the list.
    DrawListBuilder::Build(_scene, _drawList);
    Canvases& canvases = Canvases::Of(_scene);
    canvases.Follow(_input);
    canvases.Draw(_scene, _drawList);
    _renderer->Render(_drawList);
    _renderer->Present();
  }
}

}  // namespace Tamber::Engine
