/*
 * Turns an image's shape and settings into at most one quad, placed by the rectangle's last layout
 * and coloured by the graphic's colour and tint. What the quad's Param carries depends on the
 * shape: a corner radius in pixels, a stroke share or a direction number. A sprite is added with
 * its texture inside the switch; the other shapes share the untextured add at the end.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Tamber::Engine {

void Image::SetSprite(std::shared_ptr<const Texture> texture) { SetSprite(std::move(texture), Vec2(0.0f), Vec2(1.0f)); }

void Image::SetSprite(std::shared_ptr<const Texture> texture, const Vec2& uvTopLeft, const Vec2& uvBottomRight) {
  _texture = std::move(texture);
  _uvTopLeft = uvTopLeft;
  _uvBottomRight = uvBottomRight;
  // Replaces whatever shape was set before, so callers need no SetShape.
  _shape = ImageShape::Sprite;
}

void Image::AppendQuads(DrawList& list, const RectTransform& rect, float alpha) const {
  UiQuad quad;
  quad.Min = rect.Screen().Min;
  quad.Max = rect.Screen().Max;
  quad.Tint = ShownColor(alpha);
  if (quad.Tint.a <= 0.0f) return;
  switch (_shape) {
    case ImageShape::Rect:
      // Rect and RoundedRect both keep the quad's default shape; only Param differs.
      break;
    case ImageShape::RoundedRect: {
      const Vec2 size = quad.Max - quad.Min;
      const float scale = std::min(std::abs(rect.PixelScale().x), std::abs(rect.PixelScale().y));
      // A radius of 20 at scale 1.5 gives 30 pixels, but a rectangle 40 pixels high limits it to
      // 20.
      quad.Param = std::min(_cornerRadius * scale, 0.5f * std::min(size.x, size.y));
      break;
    }
    case ImageShape::Circle:
      quad.Shape = UiShape::Circle;
      break;
    case ImageShape::Sprite: {
      if (!_texture) return;  // nothing to show yet
      quad.Shape = UiShape::Sprite;
      quad.UvTopLeft = _uvTopLeft;
      quad.UvBottomRight = _uvBottomRight;
      // A drawn picture's first row is its bottom one.
      if (_texture->RowsBottomUp())
        quad.UvTopLeft.y = 1.0f - _uvTopLeft.y, quad.UvBottomRight.y = 1.0f - _uvBottomRight.y;
      list.AddUiQuad(quad, _texture);
      return;
    }
    case ImageShape::Cross:
      quad.Shape = UiShape::Cross;
      quad.Param = _stroke;
      break;
    case ImageShape::Arrow:
      quad.Shape = UiShape::Arrow;
      quad.Param = static_cast<float>(_direction);
      break;
    case ImageShape::Restart:
      quad.Shape = UiShape::Restart;
      quad.Param = _stroke;
      break;
  }
  list.AddUiQuad(quad);
}

}  // namespace Tamber::Engine
