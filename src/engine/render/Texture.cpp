/*
 * Builds textures of two kinds, told apart by whether _picture is set: pixels held here, or a draw
 * list for the renderer to draw. The factories check the size before anything is stored. Later
 * changes go through Replace for pixels and Redraw for canvas pictures, and both raise the version
 * only when they accept the new content.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace Tamber::Engine {

namespace {
std::uint64_t NextTextureId() {
  // The atomic counter keeps ids distinct even when textures are created on several threads.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Large enough for any atlas or icon the game makes, small enough that width * height *
// four never overflows.
constexpr int MaxSide = 8192;

bool Fits(Vec2i size) { return size.x > 0 && size.y > 0 && size.x <= MaxSide && size.y <= MaxSide; }

std::size_t ByteCount(TextureFormat format, Vec2i size) {
  return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) *
         static_cast<std::size_t>(Texture::BytesPerTexel(format));
}
}  // namespace

Texture::Texture(TextureFormat format, Vec2i size) : _id(NextTextureId()), _format(format), _size(size) {}

std::shared_ptr<Texture> Texture::FromPixels(TextureFormat format, Vec2i size, std::vector<std::uint8_t> pixels) {
  if (!Fits(size)) throw std::invalid_argument("texture size out of range");
  // Runs after the size check, so ByteCount never sees a negative side. A 4 by 2 Rgba8 texture
  // needs exactly 32 bytes.
  if (pixels.size() != ByteCount(format, size)) throw std::invalid_argument("texture pixels do not match its size");
  std::shared_ptr<Texture> texture(new Texture(format, size));
  texture->_pixels = std::move(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::RenderedFrom(Vec2i size, DrawList picture,
                                               std::vector<std::shared_ptr<const Material>> materials) {
  if (!Fits(size)) throw std::invalid_argument("texture size out of range");
  std::shared_ptr<Texture> texture(new Texture(TextureFormat::Rgba8, size));
  texture->_picture = std::make_unique<DrawList>(std::move(picture));
  texture->_materials = std::move(materials);
  return texture;
}

std::shared_ptr<Texture> Texture::OfCanvas(Vec2i pixels, DrawList picture) {
  // The size check, and the exception it may throw, come from RenderedFrom.
  std::shared_ptr<Texture> texture = RenderedFrom(pixels, std::move(picture));
  texture->_ofCanvas = true;
  return texture;
}

bool Texture::Redraw(DrawList picture) {
  if (!_ofCanvas) return false;
  *_picture = std::move(picture);
  ++_version;
  return true;
}

bool Texture::Replace(std::vector<std::uint8_t> pixels) {
  // A refused call leaves the old pixels and version as they were.
  if (_picture || pixels.size() != ByteCount(_format, _size)) return false;
  _pixels = std::move(pixels);
  ++_version;
  return true;
}

}  // namespace Tamber::Engine
