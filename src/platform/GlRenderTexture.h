#pragma once
// An off-screen picture the renderer can draw a scene into, kept as a texture: the skins'
// icons for the shop and the chests are drawn from the skins themselves this way.
#include "engine/core/Math.h"
#include "platform/PixelBuffer.h"

namespace Tamber::Platform {

class GlRenderTexture {
 public:
  /// Linear: for pictures shown at other sizes; Nearest: for a picture copied texel for pixel.
  enum class Sampling { Linear, Nearest };
  /// With a depth buffer for a scene; without one for the canvas's own quads, which need none.
  enum class Depth { Buffer, None };
  GlRenderTexture(int width, int height, Sampling sampling = Sampling::Linear, Depth depth = Depth::Buffer);
  /// A target drawing into `texture` (the caller's, `width` x `height`), without depth: a
  /// picture drawn again in its own texture. TakeTexture hands it back.
  GlRenderTexture(unsigned texture, int width, int height);
  ~GlRenderTexture();
  GlRenderTexture(const GlRenderTexture&) = delete;
  GlRenderTexture& operator=(const GlRenderTexture&) = delete;

  Engine::Vec2i Size() const { return {_width, _height}; }
  /// The colour texture, for drawing the picture elsewhere.
  unsigned Texture() const { return _texture; }
  unsigned Framebuffer() const { return _framebuffer; }
  /// Hands the colour texture over to the caller, who deletes it; the depth buffer and the
  /// framebuffer go with this target. For a picture drawn once and then only shown.
  unsigned TakeTexture();
  PixelBuffer ReadPixels() const;

 private:
  void Attach();

  int _width;
  int _height;
  unsigned _framebuffer = 0;
  unsigned _texture = 0;
  unsigned _depth = 0;
};

}  // namespace Tamber::Platform
