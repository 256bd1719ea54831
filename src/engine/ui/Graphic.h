#pragma once
// Something a canvas object shows inside its rectangle: a picture (`Image`) or text. The
// canvas asks each shown graphic, in tree order, for its quads with the alpha the fade
// groups above leave it. A button tints its graphic while pressed or disabled.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Tamber::Engine {

class Canvases;
class RectTransform;
struct DrawList;

class Graphic : public Component {
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  /// The button's tint, multiplied into the colour (white: none).
  const Color& Tint() const { return _tint; }
  void SetTint(const Color& tint) { _tint = tint; }
  /// Colour times tint, alpha times `alpha`.
  Color ShownColor(float alpha) const;
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  /// Adds its quads for `rect`'s last layout; only called when it shows (`alpha` > 0).
  virtual void AppendQuads(DrawList& list, const RectTransform& rect, float alpha) const = 0;

 protected:
  /// Makes sure the object has a rectangle, and tells the canvases a graphic joined.
  void Awake() override;
  void OnDestroy() override;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _enabled = true;
  Canvases* _canvases = nullptr;
};

}  // namespace Tamber::Engine
