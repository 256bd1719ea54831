/*
 * Makes a colour texture, with a depth buffer if asked for, and a framebuffer that draws into it.
 * Both constructors end in Attach, which joins the parts and checks the result. The texture, an
 * adopted one too, is deleted with the object unless TakeTexture has moved it out. Attach and
 * ReadPixels leave framebuffer 0 bound, so a caller drawing elsewhere binds its own again.
 */
#include "platform/GlRenderTexture.h"

#include <stdexcept>

#include "platform/GlHeaders.h"

namespace Tamber::Platform {

GlRenderTexture::GlRenderTexture(int width, int height, Sampling sampling, Depth depth)
    : _width(width), _height(height) {
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Null data reserves the texels without filling them: their content is undefined until something
  // is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const GLint filter = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
  // The default minifying filter wants mipmaps, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (depth == Depth::Buffer) {
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  Attach();
}

GlRenderTexture::GlRenderTexture(unsigned texture, int width, int height)
    : _width(width), _height(height), _texture(texture) {
  Attach();
}

void GlRenderTexture::Attach() {
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
  if (_depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  // Asked before the unbinding, as the check is of the framebuffer bound now.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("cannot make an off-screen render target");
}

GlRenderTexture::~GlRenderTexture() {
  glDeleteFramebuffers(1, &_framebuffer);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  glDeleteTextures(1, &_texture);
}

unsigned GlRenderTexture::TakeTexture() {
  const unsigned texture = _texture;
  // Deleting texture 0 does nothing, so the destructor leaves the caller's texture alone.
  _texture = 0;
  return texture;
}

PixelBuffer GlRenderTexture::ReadPixels() const {
  PixelBuffer pixels(_width, _height);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  // Keeps rows free of padding: under an alignment of 8, a row 3 texels wide would take 16 bytes
  // instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

}  // namespace Tamber::Platform
