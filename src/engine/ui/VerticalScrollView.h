#pragma once
// A window onto something taller than itself (a downloaded policy): its content node, as
// tall as the text it holds, slides up and down inside it. A finger or the mouse drags it,
// the mouse wheel turns it, and the up and down arrow keys step it while the view catches
// the pointer (the keys are then the interface's, not the game's: see
// `EventSystem::ClaimKeys`). Lines that do not lie wholly inside the window are not drawn.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class EventSystem;
class HitArea;
class Input;
class Label;
class RectTransform;

class VerticalScrollView : public Component {
 public:
  /// Reference units one wheel notch or one arrow key moves the content.
  static constexpr float WheelStep = 120.0f;
  static constexpr float KeyStep = 120.0f;

  /// `content` is laid along the view's top edge and sized to the text of `text`, a label
  /// that fills it.
  VerticalScrollView(const Input& input, EventSystem& events, RectTransform& content, Label& text)
      : _input(input), _events(events), _content(content), _text(text) {}

  /// How far the content is moved up, in reference units: 0 shows its top.
  float Offset() const { return _offset; }
  /// The largest offset: the content's height less the view's (0 when it fits).
  float MaxOffset() const;
  /// Moves to `offset`, kept within [0, MaxOffset()].
  void ScrollTo(float offset);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float ViewHeight() const;

  const Input& _input;
  EventSystem& _events;
  RectTransform& _content;
  Label& _text;
  HitArea* _area = nullptr;
  float _offset = 0.0f;
  float _contentHeight = 0.0f;
  bool _dragging = false;
  float _dragStartY = 0.0f, _dragStartOffset = 0.0f;
};

}  // namespace Tamber::Engine
