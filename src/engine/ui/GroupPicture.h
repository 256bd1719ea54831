#pragma once
// Shows its object and everything beneath it from one picture of their own while they stand
// still, whatever the object's fade and scale do: a popup holding a page of text costs the
// renderer one quad a frame while it fades in, stands and fades out, not its panel and
// hundreds of glyphs. Each frame the subtree's quads are gathered as they lie at the
// object's own full alpha and scale; the renderer draws them once into a picture
// (`Texture::OfCanvas`) in the first frame they show, which is then shown, faded and scaled
// as the object is, until anything in them changes (a scroll, a pressed button, a new text,
// the window's size): while they change they are drawn as they are, and pictured again once
// they have stood still from one frame to the next.
// The buttons beneath are drawn over the picture as they show, so that a press (a tint)
// draws no picture again. At rest the picture is the subtree's own look; while it fades, the
// group fades as one (the panel no longer shows through its text).
#include <cstddef>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace Tamber::Engine {

class CanvasTree;
class Texture;

class GroupPicture : public Component {
 public:
  /// Off: the subtree is drawn quad by quad as any other (on until told).
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) {
    _enabled = enabled;
    _showed = _showed && enabled;
  }
  /// Called by the canvas tree in place of drawing the shown subtree at node `index`.
  void AppendDraw(DrawList& list, const CanvasTree& tree, std::size_t index);
  /// Lets go of the picture while the subtree does not show (a closed screen holds none).
  void Forget();
  /// Whether the last frame drawn showed the subtree from its picture.
  bool ShowedPicture() const { return _showed; }

 private:
  /// The subtree's quads into `_now`, at the object's full alpha, without its own scale.
  void Gather(const CanvasTree& tree, std::size_t index, const DrawList& list);
  /// Has the renderer draw `_now` into the picture.
  void Paint();
  /// The picture, or `quads` as they are, placed and faded as the object is.
  void ShowPicture(DrawList& list, float alpha);
  void ShowQuads(DrawList& list, const DrawList& quads, float alpha) const;
  Vec2 Placed(Vec2 point) const;

  DrawList _now, _last;  // this frame's quads and the last one's
  DrawList _pictured;    // what the picture shows
  std::shared_ptr<Texture> _picture;
  ScreenRect _area;  // where the picture lies, unscaled, in whole pixels
  Vec2 _centre{0.0f}, _scale{1.0f};
  bool _showed = false;
  bool _enabled = true;
};

}  // namespace Tamber::Engine
