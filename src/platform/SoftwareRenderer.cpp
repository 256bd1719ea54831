#include "platform/SoftwareRenderer.h"

#include "platform/GlHeaders.h"

namespace Tamber::Platform {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  return glRenderer.find("llvmpipe") != std::string_view::npos || glRenderer.find("softpipe") != std::string_view::npos;
}

std::string_view CurrentRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace Tamber::Platform
