#pragma once
// The GPU copies of the canvas's textures, keyed by texture id: pixels are uploaded the
// first time a texture is drawn and again when its version grows; a drawn picture (icons
// from the game's meshes) is rendered once into an off-screen target: a cell of a shared
// page where its size allows (GlPictureAtlas), else one of its own of which only the colour
// texture is kept. An entry goes once nothing else holds its texture.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "platform/GlPictureAtlas.h"

namespace Tamber::Platform {

class GlRenderTexture;

class GlTextureCache {
 public:
  /// Draws a picture's list into the square of `side` texels at `origin` of a target; the
  /// renderer's own drawing.
  using DrawPicture =
      std::function<void(const Engine::DrawList&, const GlRenderTexture&, Engine::Vec2i origin, Engine::Vec2i size)>;
  /// Where a texture's own coordinates lie in the GL texture that holds it.
  struct Region {
    Engine::Vec2 Offset{0.0f};
    Engine::Vec2 Scale{1.0f};
  };

  explicit GlTextureCache(DrawPicture drawPicture);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// Uploads or renders what is missing or stale. Call before the frame's own drawing:
  /// rendering a picture changes the bound framebuffer.
  void Prepare(const Engine::Texture& texture);
  /// The GL texture; a one-texel white one for a texture not prepared, and for none.
  unsigned Get(const Engine::Texture* texture) const;
  /// The whole of its GL texture, except for a picture in a shared page.
  Region RegionOf(const Engine::Texture* texture) const;
  /// Forgets textures nobody holds any more.
  void Purge();
  std::size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Engine::Texture> Source;
    unsigned Texture = 0;
    std::uint32_t Version = 0;
    std::optional<GlPictureAtlas::Cell> Cell;
    Region Place;
  };
  void Draw(const Engine::Texture& texture, Entry& entry);
  void Upload(const Engine::Texture& texture, Entry& entry);
  static void UploadAlpha(const Engine::Texture& texture);

  DrawPicture _drawPicture;
  GlPictureAtlas _atlas;
  std::unordered_map<std::uint64_t, Entry> _entries;
  unsigned _white = 0;
};

}  // namespace Tamber::Platform
