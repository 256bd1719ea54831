#pragma once
// The GPU copies of the canvas's textures, keyed by texture id: pixels are uploaded the
// first time a texture is drawn and again when its version grows; a drawn picture (icons
// from the game's meshes) is rendered once into an off-screen target, of which only its
// colour texture is kept. An entry goes once nothing else holds its texture.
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
  };
  void Upload(const Engine::Texture& texture, Entry& entry);
  static void UploadAlpha(const Engine::Texture& texture);

  DrawPicture _drawPicture;
  std::unordered_map<std::uint64_t, Entry> _entries;
  unsigned _white = 0;
};

}  // namespace Tamber::Platform
