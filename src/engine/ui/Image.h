#pragma once
// A picture filling its rectangle: a solid colour, a rounded rectangle, a circle, a vector
// icon (close cross, arrow, restart arrow), or a sprite cut from a texture (a sheet, or an
// icon the game drew from its own meshes at start-up). Shapes are drawn from their outlines
// by the renderer, so they stay crisp at any scale.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Tamber::Engine {

class Texture;

enum class ImageShape {
  Rect,
  RoundedRect,  ///< corners rounded by `CornerRadius`
  Circle,       ///< a disc filling the shorter side
  Sprite,       ///< the texture's `UvRect`, tinted by the colour
  Cross,        ///< a close cross
  Arrow,        ///< pointing along `ArrowDirection`
  Restart,      ///< a circular arrow
};

enum class ArrowDirection { Right = 0, Up = 1, Left = 2, Down = 3 };

class Image : public Graphic {
 public:
  ImageShape Shape() const { return _shape; }
  void SetShape(ImageShape shape) { _shape = shape; }
  /// Reference units; scaled with the rectangle. Clamped to half the shorter side when drawn.
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius) { _cornerRadius = radius < 0.0f ? 0.0f : radius; }
  /// Icons' stroke width as a share of the shorter side.
  float Stroke() const { return _stroke; }
  void SetStroke(float share) { _stroke = share; }
  ArrowDirection Direction() const { return _direction; }
  void SetDirection(ArrowDirection direction) { _direction = direction; }

  /// Shows `texture` (the whole of it unless a `uvRect` is given: texel-normalised, (0, 0)
  /// at the start of the first row, `Min` its top-left).
  void SetSprite(std::shared_ptr<const Texture> texture);
  void SetSprite(std::shared_ptr<const Texture> texture, const Vec2& uvTopLeft, const Vec2& uvBottomRight);
  const std::shared_ptr<const Texture>& SpriteTexture() const { return _texture; }

  void AppendQuads(DrawList& list, const RectTransform& rect, float alpha) const override;

 private:
  ImageShape _shape = ImageShape::Rect;
  float _cornerRadius = 0.0f;
  float _stroke = 0.16f;
  ArrowDirection _direction = ArrowDirection::Right;
  std::shared_ptr<const Texture> _texture;
  Vec2 _uvTopLeft{0.0f};
  Vec2 _uvBottomRight{1.0f};
};

}  // namespace Tamber::Engine
