#pragma once
// The GPU copies of the canvas's textures, keyed by texture id: pixels are uploaded the
// first time a texture is drawn and again when its version grows; a drawn picture (icons
// from the game's meshes) is rendered once into an off-screen target, of which only its
// colour texture is kept, no larger than the screen shows it: at the picture's size times
// the canvas's scale, drawn again only when a larger screen needs more texels (a picture of
// the canvas's own quads: a texel for each of the window's pixels it covers). An entry goes
// once nothing else holds its texture.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace Tamber::Platform {

class GlRenderTexture;

class GlTextureCache {
 public:
  /// Draws a picture's list into a target; the renderer's own drawing.
  using DrawPicture = std::function<void(const Engine::DrawList&, GlRenderTexture&)>;

  explicit GlTextureCache(DrawPicture drawPicture);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// Uploads or renders what is missing or stale. Call before the frame's own drawing:
  /// rendering a picture changes the bound framebuffer.
  void Prepare(const Engine::Texture& texture);
  /// The screen's pixels per unit of the canvas's reference layout, for the pictures
  /// prepared from now on (1 until told; only scales below 1 shrink a picture).
  void SetPictureScale(float scale) { _pictureScale = scale; }
  /// The window's pixels per pixel of the canvas, for the canvas's own pictures
  /// (`Texture::OfCanvas`): drawn with a texel for each of the window's pixels.
  void SetPixelRatio(float ratio) { _pixelRatio = ratio; }
  /// The texels a picture of `size` is drawn with at `scale`.
  static Engine::Vec2i PictureTexels(Engine::Vec2i size, float scale);
  static Engine::Vec2i CanvasTexels(Engine::Vec2i pixels, float ratio);
  /// The GL texture; a one-texel white one for a texture not prepared, and for none.
  unsigned Get(const Engine::Texture* texture) const;
  /// Forgets textures nobody holds any more.
  void Purge();
  std::size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Engine::Texture> Source;
    unsigned Texture = 0;
    std::uint32_t Version = 0;
    Engine::Vec2i Texels{0};  ///< a drawn picture's
  };
  /// Draws a picture into `into` (its texture of `texels`, drawn again) or a new texture.
  unsigned Render(const Engine::Texture& texture, Engine::Vec2i texels, unsigned into);
  void Upload(const Engine::Texture& texture, Entry& entry);
  static void UploadAlpha(const Engine::Texture& texture);

  DrawPicture _drawPicture;
  std::unordered_map<std::uint64_t, Entry> _entries;
  unsigned _white = 0;
  float _pictureScale = 1.0f;
  float _pixelRatio = 1.0f;
};

}  // namespace Tamber::Platform
