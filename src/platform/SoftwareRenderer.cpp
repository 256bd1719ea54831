#include "platform/SoftwareRenderer.h"

#include "platform/GlHeaders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>
#endif

namespace Tamber::Platform {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
    if (glRenderer.find(software) != std::string_view::npos) return true;
  return false;
}

#ifndef __EMSCRIPTEN__
std::string_view CurrentRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}
#else
namespace {
// WebGL names itself alone ("WebKit WebGL"); the browser tells the renderer underneath
// (a graphics card, or SwiftShader on the processor) through this extension, when it does.
EM_JS(char*, UnmaskedRenderer, (), {
  var info = GLctx.getExtension('WEBGL_debug_renderer_info');
  var name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : GLctx.getParameter(GLctx.RENDERER);
  name = String(name || "");
  var size = lengthBytesUTF8(name) + 1;
  var copy = _malloc(size);
  stringToUTF8(name, copy, size);
  return copy;
});
}  // namespace

std::string_view CurrentRendererName() {
  static const char* name = UnmaskedRenderer();  // one context a page: asked once
  return name;
}
#endif

}  // namespace Tamber::Platform
