#pragma once
// The canvas event system. In frame step 2, after input, it routes the pointer: it finds the
// topmost area under it that catches the pointer (canvases over loose areas, later-drawn
// over earlier), marks the pointer as taken by the interface when there is one, and drives
// the buttons: a press on a button and a release on the same button is a click. The game's
// touch input asks it whether a point is over the interface, and so ignores touches there.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

namespace Tamber::Engine {

class Button;
class GameObject;
class HitArea;
class Input;
class Scene;

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : _scene(scene) {}

  /// Frame step 2: lays the canvases out for the window, routes the pointer, clicks.
  void Process(const Input& input);
  /// The pointer lies over a catching area as routed this frame.
  bool PointerTaken() const { return _taken; }
  /// The button the current press started on (none once released or cancelled).
  Button* PressedButton() const { return _pressed.Get(); }

  /// Whether `screenPosition` lies over the interface. For the point routed this frame the
  /// answer is the routing's; any other point is hit-tested now.
  bool IsOverUi(const Vec2& screenPosition);
  /// Clears `hits` and fills it with every catching area under the point, topmost first;
  /// allocates nothing once `hits` has grown to the number of overlapping areas.
  void RaycastAll(const Vec2& screenPosition, std::vector<HitArea*>& hits);
  /// The topmost catching area under the point, or none.
  HitArea* Topmost(const Vec2& screenPosition);
  /// Whether a press at the point lands on `object` or on something inside it, not on
  /// something lying over it (a drag that starts there belongs to it).
  bool LandsOn(const GameObject& object, const Vec2& screenPosition);

  /// A shown control that reads the arrow keys (a scroll view) claims them, each frame in
  /// its update; the game's keyboard steering leaves them alone while a claim from this or
  /// the last frame stands, so scrolling a text does not also move the donut.
  void ClaimKeys();
  bool KeysClaimed() const;

 private:
  HitArea* FindTopmost(const Vec2& screenPosition);

  Scene& _scene;
  ObjectRef<Button> _pressed;
  bool _taken = false;
  bool _routed = false;
  Vec2 _routedAt{0.0f};
  long long _routedFrame = -1;
  long long _keysClaimedFrame = -2;
};

}  // namespace Tamber::Engine
