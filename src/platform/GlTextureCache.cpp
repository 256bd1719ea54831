#include "platform/GlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/GlHeaders.h"
#include "platform/GlRenderTexture.h"

namespace Tamber::Platform {

using Engine::TextureFormat;

namespace {
void SetSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

GlTextureCache::GlTextureCache(DrawPicture drawPicture) : _drawPicture(std::move(drawPicture)) {
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling();
  glBindTexture(GL_TEXTURE_2D, 0);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : _entries) glDeleteTextures(1, &entry.Texture);
  glDeleteTextures(1, &_white);
}

Engine::Vec2i GlTextureCache::PictureTexels(Engine::Vec2i size, float scale) {
  if (!(scale > 0.0f && scale < 1.0f)) return size;
  // A hair under the product first, so that a scale which halves exactly gives the half.
  const auto scaled = [scale](int side) { return std::max(1, static_cast<int>(std::ceil(side * scale - 1e-3f))); };
  return {scaled(size.x), scaled(size.y)};
}

Engine::Vec2i GlTextureCache::CanvasTexels(Engine::Vec2i pixels, float ratio) {
  const auto scaled = [ratio](int side) { return std::max(1, static_cast<int>(std::lround(side * ratio))); };
  return {scaled(pixels.x), scaled(pixels.y)};
}

void GlTextureCache::Prepare(const Engine::Texture& texture) {
  const Engine::DrawList* picture = texture.Picture();
  const Engine::Vec2i texels = !picture                   ? texture.Size()
                               : texture.OfCanvasPixels() ? CanvasTexels(texture.Size(), _pixelRatio)
                                                          : PictureTexels(texture.Size(), _pictureScale);
  auto found = _entries.find(texture.Id());
  if (found != _entries.end() && found->second.Version == texture.Version() &&
      (!picture || (found->second.Texels.x >= texels.x && found->second.Texels.y >= texels.y)))
    return;
  unsigned drawn = 0;
  if (picture) {
    // A picture of canvas quads prepares the textures it shows first, which may add entries:
    // its own is looked up after. Drawn again at its size, it is drawn into its own texture.
    const bool again = found != _entries.end() && texture.OfCanvasPixels() && found->second.Texels == texels;
    drawn = Render(texture, texels, again ? found->second.Texture : 0);
  }
  Entry& entry = _entries[texture.Id()];
  if (entry.Source.expired()) entry.Source = texture.weak_from_this();
  if (picture) {
    if (entry.Texture && entry.Texture != drawn) glDeleteTextures(1, &entry.Texture);
    entry.Texture = drawn;
    entry.Texels = texels;
  } else {
    Upload(texture, entry);
  }
  entry.Version = texture.Version();
}

// Drawn once, then only shown: the target's framebuffer (and a scene's depth buffer) go once
// it is drawn; the canvas's quads need no depth.
unsigned GlTextureCache::Render(const Engine::Texture& texture, Engine::Vec2i texels, unsigned into) {
  std::optional<GlRenderTexture> target;
  if (into) {
    target.emplace(into, texels.x, texels.y);
  } else {
    const bool canvas = texture.OfCanvasPixels();
    target.emplace(texels.x, texels.y, GlRenderTexture::Sampling::Linear,
                   canvas ? GlRenderTexture::Depth::None : GlRenderTexture::Depth::Buffer);
  }
  _drawPicture(*texture.Picture(), *target);
  return target->TakeTexture();
}

void GlTextureCache::Upload(const Engine::Texture& texture, Entry& entry) {
  if (!entry.Texture) glGenTextures(1, &entry.Texture);
  glBindTexture(GL_TEXTURE_2D, entry.Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Engine::Vec2i size = texture.Size();
  if (texture.Format() == TextureFormat::Alpha8) {
    UploadAlpha(texture);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
  }
  SetSampling();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Read as white with the byte as alpha, so masks and distance atlases sample alike. Held
// in the same four bytes a texel as every other texture: a software renderer builds its
// drawing code anew for each kind of texture a shader samples, so a font atlas of one byte a
// texel would cost the interface's shaders a second build beside the pictures' (tens of
// milliseconds each on a first start, several from the driver's cache).
void GlTextureCache::UploadAlpha(const Engine::Texture& texture) {
  const Engine::Vec2i size = texture.Size();
  const auto& alpha = texture.Pixels();
  std::vector<unsigned char> texels(alpha.size() * 4, 255);
  for (std::size_t i = 0; i < alpha.size(); ++i) texels[4 * i + 3] = static_cast<unsigned char>(alpha[i]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

unsigned GlTextureCache::Get(const Engine::Texture* texture) const {
  if (!texture) return _white;
  const auto found = _entries.find(texture->Id());
  return found != _entries.end() ? found->second.Texture : _white;
}

void GlTextureCache::Purge() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (!it->second.Source.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.Texture);
    it = _entries.erase(it);
  }
}

}  // namespace Tamber::Platform
