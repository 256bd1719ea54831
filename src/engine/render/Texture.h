#pragma once
// A picture the canvas draws from: either pixels held here (a sprite sheet, a font atlas of
// one byte per texel) or a drawing of the game's own meshes that the renderer makes the
// first time the texture is used (the HUD's diamond and key icons). The renderer uploads
// each texture once and again only when its version grows; it keeps nothing of a texture
// once the last holder lets go of it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace Tamber::Engine {

enum class TextureFormat : std::uint8_t {
  Rgba8,   ///< four bytes per texel, straight (not premultiplied) alpha
  Alpha8,  ///< one byte per texel: coverage or a signed distance (font atlases)
};

class Material;

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// Rows top first, `size.x * size.y * BytesPerTexel` bytes; throws std::invalid_argument
  /// for a size or a pixel count that does not fit.
  static std::shared_ptr<Texture> FromPixels(TextureFormat format, Vec2i size, std::vector<std::uint8_t> pixels);
  /// A picture of `picture` (meshes through its camera) drawn by the renderer into an
  /// RGBA texture the first time it is needed: `size` where the canvas shows at its
  /// reference size, smaller with the canvas on a smaller screen. Headless runs never draw
  /// it. The list names its materials without owning them: `materials` keeps them alive as
  /// long as the texture.
  static std::shared_ptr<Texture> RenderedFrom(Vec2i size, DrawList picture,
                                               std::vector<std::shared_ptr<const Material>> materials = {});
  /// A picture of canvas quads (`picture` holds quads only, laid out in `pixels`, the
  /// canvas's pixels it covers): drawn with a texel for each of the window's pixels, on a
  /// clear background, its colours premultiplied by their alpha (`UiShape::Picture`).
  static std::shared_ptr<Texture> OfCanvas(Vec2i pixels, DrawList picture);

  static int BytesPerTexel(TextureFormat format) { return format == TextureFormat::Rgba8 ? 4 : 1; }

  /// Unique for the program's life: renderers key their uploads by it, never by address.
  std::uint64_t Id() const { return _id; }
  TextureFormat Format() const { return _format; }
  Vec2i Size() const { return _size; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  /// The render request, or none for a texture of pixels.
  const DrawList* Picture() const { return _picture.get(); }
  /// Rendered pictures come out bottom row first (the GPU's order); pixel textures top first.
  bool RowsBottomUp() const { return _picture != nullptr; }
  /// A picture of canvas quads (`OfCanvas`): its size is in the canvas's pixels.
  bool OfCanvasPixels() const { return _ofCanvas; }
  /// Grows with every change of the pixels; a renderer uploads again when it sees it grow.
  std::uint32_t Version() const { return _version; }
  /// New pixels of the same format and size (an atlas that gained glyphs); refused (false)
  /// when the byte count does not match.
  bool Replace(std::vector<std::uint8_t> pixels);
  /// A new list for a canvas picture of the same size (what it shows changed), drawn again
  /// in its place; refused (false) for any other texture.
  bool Redraw(DrawList picture);

 private:
  Texture(TextureFormat format, Vec2i size);

  std::uint64_t _id;
  TextureFormat _format;
  Vec2i _size;
  std::vector<std::uint8_t> _pixels;
  std::unique_ptr<DrawList> _picture;
  std::vector<std::shared_ptr<const Material>> _materials;
  std::uint32_t _version = 1;
  bool _ofCanvas = false;
};

}  // namespace Tamber::Engine
