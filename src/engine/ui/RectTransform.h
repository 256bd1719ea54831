#pragma once
// Where a canvas object sits, as a rectangle relative to its parent's: anchors (the share
// of the parent's rectangle each corner is tied to), a pivot (the rectangle's own point that
// the position places and the scale grows around), an anchored position (the pivot's offset
// from its anchor point), a size delta (how much larger than the anchors' span) and a local
// scale that applies to everything beneath. Units are the canvas's reference units; the
// canvas turns them into pixels. Changing any value marks the rectangle for layout, which
// runs once before the next hit test or drawing, for the changed subtree only.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace Tamber::Engine {

class Canvas;
class Canvases;
class GameObject;

/// Where a rectangle sits when its canvas is wider than tall, in place of its own anchors,
/// pivot, position and size (the bar and the menus beside the board rather than above and
/// below it).
struct LandscapePlacement {
  Vec2 AnchorMin{0.5f}, AnchorMax{0.5f}, Pivot{0.5f}, Position{0.0f}, Size{100.0f};
};

class RectTransform : public Component {
 public:
  /// The object's rectangle, added when it has none yet.
  static RectTransform& Of(GameObject& object);

  const Vec2& AnchorMin() const { return _anchorMin; }
  const Vec2& AnchorMax() const { return _anchorMax; }
  void SetAnchorMin(const Vec2& anchor) { Set(_anchorMin, anchor); }
  void SetAnchorMax(const Vec2& anchor) { Set(_anchorMax, anchor); }
  void SetAnchors(const Vec2& min, const Vec2& max) { SetAnchorMin(min), SetAnchorMax(max); }
  const Vec2& Pivot() const { return _pivot; }
  void SetPivot(const Vec2& pivot) { Set(_pivot, pivot); }
  const Vec2& AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(const Vec2& position) { Set(_anchoredPosition, position); }
  const Vec2& SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const Vec2& size) { Set(_sizeDelta, size); }
  /// Its placement on a landscape canvas; none: the same as on a portrait one.
  void SetLandscape(const LandscapePlacement& placement);
  bool HasLandscape() const { return _hasLandscape; }
  const Vec2& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec2& scale) { Set(_localScale, scale); }
  /// Fills the parent: anchors at its corners, no size delta, centred pivot, no offset.
  void Stretch();

  // The last layout's results.
  /// Width and height in reference units, before any scale.
  const Vec2& Size() const { return _size; }
  /// Where it shows, in pixels, after every scale above and its own.
  const ScreenRect& Screen() const { return _screen; }
  /// Pixels per reference unit along x and y at this object (canvas factor times scales).
  const Vec2& PixelScale() const { return _pixelScale; }
  /// The screen point, in pixels, that its own scale grows everything beneath around (its
  /// pivot as it would lie unscaled).
  const Vec2& ScaleCentre() const { return _scaleCentre; }
  /// Waiting for layout: a value of its own (or of a parent) changed since the last one.
  bool IsDirty() const { return _dirty; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnParentChanged() override;

 private:
  friend class CanvasTree;
  void Set(Vec2& field, const Vec2& value);

  Vec2 _anchorMin{0.5f};
  Vec2 _anchorMax{0.5f};
  Vec2 _pivot{0.5f};
  Vec2 _anchoredPosition{0.0f};
  Vec2 _sizeDelta{100.0f};
  Vec2 _localScale{1.0f};
  LandscapePlacement _landscape;
  bool _hasLandscape = false;

  // Layout results: the rectangle in its own units, and how those map to pixels
  // (pixel = _offset + _pixelScale * unit).
  Vec2 _min{0.0f};
  Vec2 _size{0.0f};
  Vec2 _offset{0.0f};
  Vec2 _pixelScale{1.0f};
  Vec2 _scaleCentre{0.0f};
  ScreenRect _screen;
  bool _dirty = true;
  Canvases* _canvases = nullptr;
};

}  // namespace Tamber::Engine
