#pragma once
// A headless scene with a canvas, driven frame by frame through the real frame loop: a
// scripted pointer goes in as the platform's input would, the event system routes it.
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine::Testing {

/// The pointer a test holds: where it is and whether it is pressed, polled each frame.
struct ScriptedPointer : IInputSource {
  void Poll(Input& input) override {
    input.SetScreenSize(Screen);
    input.SetPointer(Down, At);
  }
  Vec2 Screen{540, 960};
  Vec2 At{0.0f};
  bool Down = false;
};

struct UiWorld {
  UiWorld() {
    loop.SetInputSource(&pointer);
    loop.SetEventSystem(&events);
    loop.SetRenderer(&renderer);
    canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
  }
  ~UiWorld() { tweens.KillAll(); }

  /// A child rectangle: anchored at one point (`anchor`), `size` units, pivot at its centre.
  RectTransform& Node(const std::string& name, RectTransform* parent = nullptr, Vec2 anchor = Vec2(0.5f),
                      Vec2 position = Vec2(0.0f), Vec2 size = Vec2(100.0f)) {
    GameObject& object = scene.CreateObject(name, &(parent ? *parent : canvas->Rect()).GetTransform());
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }

  void Frame() { loop.Step(1.0f / 60.0f); }
  void PointerTo(Vec2 at, bool down) {
    pointer.At = at;
    pointer.Down = down;
    Frame();
  }
  /// Press, then release, at one point: two frames.
  void Tap(Vec2 at) {
    PointerTo(at, true);
    PointerTo(at, false);
  }

  Scene scene;
  Tweens tweens;
  Input input;
  EventSystem events{scene};
  FrameLoop loop{scene, tweens, input};
  ScriptedPointer pointer;
  RecordingRenderer renderer;
  Canvas* canvas = nullptr;
};

}  // namespace Tamber::Engine::Testing
