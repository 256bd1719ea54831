#pragma once
// Whether the GL context is drawn by a software renderer (Mesa's llvmpipe or softpipe, or a
// browser's SwiftShader), which rasterises on the CPU: there, every shaded pixel and every
// sample is paid for by the cores that also run the game.
#include <string_view>

namespace Tamber::Platform {

/// True when a GL_RENDERER string names llvmpipe, softpipe or SwiftShader.
bool IsSoftwareRenderer(std::string_view glRenderer);
/// GL_RENDERER of the current context ("" without one); in a browser, the renderer under WebGL.
std::string_view CurrentRendererName();

}  // namespace Tamber::Platform
